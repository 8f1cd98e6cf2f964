#pragma once

// Callback objects: an object and one of its member functions bound together, so
// that a dialog, a panel, the map view or the game object can call back into a
// layer of the main frame without knowing the frame's class. The holder deletes
// the object through the interface; the bound object is never owned.

class Callbackk {
public:
  virtual ~Callbackk() = default;
  virtual void Call() = 0;
};

template <class A>
class Callbackk1 {
public:
  virtual ~Callbackk1() = default;
  virtual void Call(A argument) = 0;
};

template <class A, class B>
class Callbackk2 {
public:
  virtual ~Callbackk2() = default;
  virtual void Call(A first, B second) = 0;
};

template <class T>
class ClassCallbackk : public Callbackk {
public:
  using Method = void (T::*)();
  ClassCallbackk(T* object, Method method) : object_(object), method_(method) {}
  void Call() override { (object_->*method_)(); }

private:
  T* object_;
  Method method_;
};

template <class T, class A>
class ClassCallbackk1 : public Callbackk1<A> {
public:
  using Method = void (T::*)(A);
  ClassCallbackk1(T* object, Method method) : object_(object), method_(method) {}
  void Call(A argument) override { (object_->*method_)(argument); }

private:
  T* object_;
  Method method_;
};

template <class T, class A, class B>
class ClassCallbackk2 : public Callbackk2<A, B> {
public:
  using Method = void (T::*)(A, B);
  ClassCallbackk2(T* object, Method method) : object_(object), method_(method) {}
  void Call(A first, B second) override { (object_->*method_)(first, second); }

private:
  T* object_;
  Method method_;
};
