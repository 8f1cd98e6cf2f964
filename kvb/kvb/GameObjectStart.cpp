/*
 * Runs a maker function and turns anything it throws into one shown message followed by one
 * StartupFailure, so callers have a single type to catch.
 */
#include "kvb/kvb/GameObjectStart.h"

#include <cstdio>

#include "common/platform/MessageSink.h"
#include "kvb/src/Ai/control/Control.h"

namespace {

constexpr const char* kFailureCaption = "Weapon data initialization error";
constexpr const char* kUnexpectedFailure = "An unexpected, non-runtime error occurred during Control construction.";

}  // namespace

std::unique_ptr<Control> CreateGameObject(const std::function<std::unique_ptr<Control>()>& make) {
  std::string reason;
  try {
    return make();
  } catch (const std::runtime_error& failure) {
    reason = failure.what();
  } catch (...) {
    // Reached by everything not derived from std::runtime_error, std::bad_alloc and
    // std::logic_error included; their own text gives way to the fixed one.
    std::fprintf(stderr, "%s\n", kUnexpectedFailure);
    reason = kUnexpectedFailure;
  }
  ShowMessage(reason, kFailureCaption);
  throw StartupFailure(reason, 1);
}

std::unique_ptr<Control> CreateGameObject() {
  return CreateGameObject([] { return std::make_unique<Control>(); });
}
