#pragma once

// The root of the game object's chain of layers. The game object is one heap object
// whose class is the whole chain, from Date up to Control; each layer adds its members
// and rules to the one below, and each constructor builds its base first.
class Date {
public:
  Date();
  ~Date();
  Date(const Date&) = delete;
  Date& operator=(const Date&) = delete;
};
