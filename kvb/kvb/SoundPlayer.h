#pragma once

#include <chrono>
#include <memory>
#include <span>
#include <string>

#include "common/addons/Random.h"
#include "common/platform/AudioEngine.h"
#include "kvb/kvb/SoundTable.h"
#include "kvb/kvb/options/SoundOptionTarget.h"

class Control;
class SoundNoticeSink;
class SoundSoLoud;
struct MapUnit;

// The sound manager's buses as the game uses them.
inline constexpr int kEffectsBus = 0;
inline constexpr int kBackgroundBus = 1;
inline constexpr int kMusicBus = 2;
inline constexpr int kSoundBusCount = 3;

// The ids the sound manager tells the frame when a voice ends.
inline constexpr int kMusicNotifyId = 0x8001;
inline constexpr int kBackgroundNotifyId = 0x8002;
inline constexpr int kEffectNotifyId = 0x8003;

// How long the same class of movement sound stays quiet after it played.
inline constexpr std::chrono::milliseconds kMovementSoundPause{4000};

// The player's sound switches, asked each time a sound is about to start.
class SoundOptions {
public:
  virtual ~SoundOptions() = default;
  virtual bool EffectsOn() const = 0;     // option "sound"
  virtual bool MusicOn() const = 0;       // option "music"
  virtual bool BackOn() const = 0;        // option "back"
  // Runs the four volume options' change callbacks again, so that a sound manager that has
  // just started takes the stored levels.
  virtual void ReapplyVolumes() = 0;
};

// The program's options behind SoundOptions.
SoundOptions& ProgramSoundOptions();

// A timer that fires once after its time; starting it again restarts it.
class OneShotTimer {
public:
  virtual ~OneShotTimer() = default;
  virtual void Start(std::chrono::milliseconds time) = 0;
  virtual void Stop() = 0;
};

// Where the sounds are, relative to the game home (or absolute).
struct SoundFolders {
  std::string effects = "Media";
  std::string music = "Music";
  std::string background = "Background";
};

// The random draws of the sound choices. A source left empty is made, seeded from the
// clock, when it is first needed.
struct SoundRandomSources {
  std::unique_ptr<Random> weapon;    // weapon and explosion variants
  std::unique_ptr<Random> melee;     // melee variants
  std::unique_ptr<Random> movement;  // movement variants
  std::unique_ptr<Random> tracks;    // the next music or background track
};

enum class ShotSound { Weapon, Explosion };

// The game's sound: effects for fire, melee and movement chosen from the sound table,
// background sounds and music as endless random sequences of tracks, and their volumes.
// Effects lower the background sounds while they play. Everything runs on the interface
// thread; the frame passes the sound manager's end notices to SoundEnded and the movement
// timer's tick to MovementTimerElapsed. Failures of the sound manager are logged, never
// shown: a sound that cannot play is simply not heard.
class SoundPlayer : public SoundOptionTarget {
public:
  // The manager, options and timer are not owned and must outlive the player.
  SoundPlayer(SoundSoLoud& manager, SoundTable table, SoundFolders folders, SoundOptions& options,
              OneShotTimer& movementTimer, SoundRandomSources random = {});
  ~SoundPlayer() override;
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Starts the sound manager when it does not run yet, telling the notices' owner of ended
  // voices, and then applies the stored volumes.
  void InitializeSoundEngine(SoundNoticeSink& notices);
  bool IsRunning() const;
  // Music and background sounds, each when its option is on.
  void StartAudio();

  // Volume levels, 1.0 as recorded. The background level is kept and applied whenever the
  // background sounds are lowered or restored; the others apply only while the manager runs.
  void SetGlobalVolume(float level) override;
  void SetEffectsVolume(float level) override;
  void SetBackgroundVolume(float level) override;
  void SetMusicVolume(float level) override;

  // One track from its folder, in place of the one playing; nothing when the option is off.
  void PlayMusic(const std::string& track);
  void PlayBack(const std::string& track);
  // The next track: a different one from the last whenever the folder holds another.
  void PlayRandomMusic() override;
  void PlayRandomBack() override;
  // Stops the track without starting the next, and forgets it.
  void StopMusic() override;
  void StopBack() override;

  // One effect from the effects folder; its voice, or 0 when it does not play.
  VoiceHandle PlaySoundFile(const std::string& name);
  // The unit's weapon sound or its explosion.
  void PlayWeaponSound(const MapUnit& unit, ShotSound kind);
  // The melee sound for the units in the hex.
  void PlayMeleeSound(const Control& game, int x, int y);
  // The movement sound of the unit's class, unless that class sounded less than
  // kMovementSoundPause ago.
  void PlayMovementSound(const Control& game, int x, int y, const MapUnit& unit);
  // The same for the unit of the highest item kind in the hex, or in the selection
  // (1-based stack positions); nothing when there is none.
  void PlayHexMovementSound(const Control& game, int x, int y);
  void PlaySelectionMoveSound(const Control& game, int x, int y, std::span<const int> positions);
  // The movement timer fired: any class may sound again.
  void MovementTimerElapsed();

  // A voice that the manager started with a notify id has ended.
  void SoundEnded(int notifyId);

  bool IsBackgroundLowered() const { return lowered_; }
  const std::string& LastMusicTrack() const;
  const std::string& LastBackTrack() const;

private:
  struct TrackChannel;

  void PlayTrack(TrackChannel& channel, const std::string& track);
  void PlayRandomTrack(TrackChannel& channel);
  void StopTrack(TrackChannel& channel);
  void PlayVariant(const char* format, char letter, int count, std::unique_ptr<Random>& random);
  void LowerBackground();
  void RestoreBackground();
  void EffectEnded();

  SoundSoLoud& manager_;
  SoundTable table_;
  std::string effectsFolder_;
  SoundOptions& options_;
  OneShotTimer& movementTimer_;
  SoundRandomSources random_;
  std::unique_ptr<TrackChannel> music_;
  std::unique_ptr<TrackChannel> background_;
  char lastMovementClass_ = ' ';
  bool lowered_ = false;
  int duckingEffects_ = 0;  // effects playing that hold the background sounds lowered
  float backgroundVolume_ = 1.0f;
};
