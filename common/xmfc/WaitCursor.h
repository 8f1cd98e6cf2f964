#pragma once

// Shows the wait cursor while it lives; put one on the stack around long work. The
// cursor comes back when the object goes, also when an exception passes, or earlier
// with Restore.
class WaitCursor {
public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

  // Puts the previous cursor back; only the first call does anything.
  void Restore();

private:
  bool showing_;
};
