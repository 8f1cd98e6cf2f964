#pragma once

// What the sound options change: the volume levels and the endless background music and
// sounds. The game's sound player implements it; levels set before its sound manager runs
// are applied when it starts (see ReapplySoundOptions).
class SoundOptionTarget {
public:
  virtual ~SoundOptionTarget() = default;
  // Levels from 0 to 1.
  virtual void SetGlobalVolume(float level) = 0;
  virtual void SetEffectsVolume(float level) = 0;
  virtual void SetBackgroundVolume(float level) = 0;
  virtual void SetMusicVolume(float level) = 0;
  virtual void PlayRandomMusic() = 0;
  virtual void StopMusic() = 0;
  virtual void PlayRandomBack() = 0;
  virtual void StopBack() = 0;
};
