#pragma once

#include <cstddef>
#include <deque>
#include <memory>

class wxMemoryDC;

// The process-wide store of idle memory device contexts. Contexts are made on demand,
// compatible with the screen, handed out oldest first and kept until the window toolkit
// shuts down, when the pool is drained. Used on the interface thread only.
class MemoryDcPool {
public:
  static MemoryDcPool& Instance();

  // The oldest idle context, or a new one when none is idle.
  std::unique_ptr<wxMemoryDC> Take();
  // Puts a context back at the end of the queue.
  void Return(std::unique_ptr<wxMemoryDC> context);
  // Deletes every idle context.
  void Drain();

  std::size_t IdleCount() const { return idle_.size(); }
  std::size_t CreatedCount() const { return created_; }  // contexts made since start

private:
  MemoryDcPool() = default;
  ~MemoryDcPool();

  std::deque<std::unique_ptr<wxMemoryDC>> idle_;
  std::size_t created_ = 0;
};
