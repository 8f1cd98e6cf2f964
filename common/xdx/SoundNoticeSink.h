#pragma once

// Where the sound manager tells that a sound it played has ended. Called on the sound
// manager's own thread: an implementation hands the notice over to its thread and returns
// at once, never waiting for that thread.
class SoundNoticeSink {
public:
  virtual ~SoundNoticeSink() = default;
  virtual void SoundEnded(int notifyId) = 0;
};
