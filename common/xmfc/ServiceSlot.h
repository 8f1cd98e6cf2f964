#pragma once

#include <utility>

// Where the program reaches a service that tests replace: the standard object unless
// another one is installed (not owned). Installing null restores the standard one.
template <class Service>
class ServiceSlot {
public:
  explicit ServiceSlot(Service& standard) : standard_(standard) {}

  Service& Current() const { return installed_ ? *installed_ : standard_; }
  // Returns the installed service it replaces (null for the standard one).
  Service* Install(Service* service) { return std::exchange(installed_, service); }

private:
  Service& standard_;
  Service* installed_ = nullptr;
};
