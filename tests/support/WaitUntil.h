#pragma once

#include <chrono>
#include <thread>

// Polls the condition until it holds; true when it did. For waiting on another thread, never
// for measuring speed: the limit only keeps a broken test from hanging, and is generous so
// that a sound test still passes on a machine loaded with other tests.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}
