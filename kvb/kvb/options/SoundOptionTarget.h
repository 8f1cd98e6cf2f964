#pragma once

// What the sound options change: the levels of the sound manager's buses and the endless
// background music and sounds. The frame's sound layer implements it; until the sound
// engine runs, the master, effects and music levels are not applied (the volume options
// are registered again once it runs, see RegisterVolumeOptionsAgain).
class SoundOptionTarget {
public:
  // The buses of effects, background sounds and music.
  static constexpr int kEffectsBus = 0;
  static constexpr int kBackgroundBus = 1;
  static constexpr int kMusicBus = 2;

  virtual ~SoundOptionTarget() = default;
  virtual bool IsRunning() const = 0;
  // Levels from 0 to 1, reached over the fade.
  virtual void SetGlobalVolume(float level, double fadeSeconds) = 0;
  virtual void SetBusVolume(int bus, float level, double fadeSeconds) = 0;
  // The background level is kept for later when the engine does not run yet.
  virtual void SetBackgroundVolume(float level) = 0;
  virtual void PlayRandomMusic() = 0;
  virtual void StopMusic() = 0;
  virtual void PlayRandomBack() = 0;
  virtual void StopBack() = 0;
};
