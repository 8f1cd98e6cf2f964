/*
 * Turns game events into sound files played on three buses, and keeps two track sequences running.
 * An effect goes from a sound class through a random variant to a file name and then to
 * PlaySoundFile, which may lower the background bus first. Tracks and the effects that hold the
 * lowering are started with a notify id. When such a voice ends, SoundEnded either starts the
 * channel's next track or counts the effect off and restores the volume. The sound manager must be
 * running before anything plays, so InitializeSoundEngine comes before StartAudio.
 */
#include "kvb/kvb/SoundPlayer.h"

#include <algorithm>
#include <cstdio>

#include "common/addons/Auxiliary.h"
#include "common/addons/RandomSC.h"
#include "common/xdx/SLException.h"
#include "common/xdx/SoundSoLoud.h"
#include "kvb/kvb/SoundClasses.h"
#include "kvb/kvb/TrackChoice.h"
#include "kvb/src/Ai/control/Control.h"

namespace {

constexpr double kVolumeFadeSeconds = 0.05;
constexpr double kLowerFadeSeconds = 0.5;
constexpr double kRestoreFadeSeconds = 1.0;
constexpr float kLoweredShare = 0.25f;
// An effect that does not lower the background sounds asks for no end notice: only the
// effects that hold the lowering are counted when they end.
constexpr int kNoNotice = 0;

// Takes the caller's pointer by reference, so a source made here stays in its slot and later calls
// continue the same series of draws.
Random& Draws(std::unique_ptr<Random>& source) {
  if (!source) source = std::make_unique<RandomSC>();
  return *source;
}

// The format must take a character and then an integer: "%cweapon%d.wav" with 'A' and 2 gives
// "Aweapon2.wav". A name longer than 63 characters would be cut off.
std::string EffectName(const char* format, char letter, int variant) {
  char name[64];
  std::snprintf(name, sizeof name, format, letter, variant);
  return name;
}

// The file of a sound in its folder. The name must stay inside the folder: a refused name
// fails as a missing file would.
std::string SoundPath(const std::string& folder, const std::string& name) {
  const GameFilePath file = GameFile(folder, name);
  if (!file.ok()) throw SLException(file.error, kLogIdFileNotFound);
  // When no file is located the plain path is passed on, so the failure comes from the manager's
  // Play and is caught by the same handler.
  return LocateFile(file.path).value_or(file.path);
}

void LogFailure(const SLException& failure, const char* function) {
  Log(LogDestination::ErrorLog, false, LogKind::Error, failure.LogId(), __FILE__, __LINE__, function, "%s",
      failure.what());
}

}  // namespace

// One endless sequence of tracks: music, or the background sounds.
struct SoundPlayer::TrackChannel {
  std::string folder;
  int bus;
  int notifyId;
  // A pointer to the option's getter, so that PlayTrack can serve both channels and still ask the
  // current setting each time.
  bool (SoundOptions::*isOn)() const;
  const char* playFunction;  // named in the log when a track fails
  // 0 while the channel has no voice.
  VoiceHandle voice = 0;
  std::string lastTrack;
};

// The TrackChannel values are given by position and must follow the order of its fields.
SoundPlayer::SoundPlayer(SoundSoLoud& manager, SoundTable table, SoundFolders folders, SoundOptions& options,
                         OneShotTimer& movementTimer, SoundRandomSources random)
    : manager_(manager), table_(std::move(table)), effectsFolder_(std::move(folders.effects)), options_(options),
      movementTimer_(movementTimer), random_(std::move(random)),
      music_(std::make_unique<TrackChannel>(TrackChannel{std::move(folders.music), kMusicBus, kMusicNotifyId,
                                                         &SoundOptions::MusicOn, "SoundPlayer::PlayMusic", 0, {}})),
      background_(std::make_unique<TrackChannel>(TrackChannel{std::move(folders.background), kBackgroundBus,
                                                              kBackgroundNotifyId, &SoundOptions::BackOn,
                                                              "SoundPlayer::PlayBack", 0, {}})) {}

// Defined here because TrackChannel is complete only in this file, and the unique_ptr members need
// the complete type to delete it.
SoundPlayer::~SoundPlayer() = default;

// ---- Start ----

void SoundPlayer::InitializeSoundEngine(SoundNoticeSink& notices) {
  if (manager_.IsRunning()) return;
  try {
    manager_.Run(&notices);
  } catch (const SLException& failure) {
    LogFailure(failure, "SoundPlayer::InitializeSoundEngine");
  }
  // A failed start is only logged above, so the manager is asked again before it gets the stored
  // levels.
  if (manager_.IsRunning()) options_.ReapplyVolumes();
}

bool SoundPlayer::IsRunning() const { return manager_.IsRunning(); }

void SoundPlayer::StartAudio() {
  if (options_.MusicOn()) PlayRandomMusic();
  if (options_.BackOn()) PlayRandomBack();
}

// ---- Volumes ----

void SoundPlayer::SetGlobalVolume(float level) { manager_.SetGlobalVolume(level, kVolumeFadeSeconds); }

void SoundPlayer::SetEffectsVolume(float level) { manager_.SetBusVolume(kEffectsBus, level, kVolumeFadeSeconds); }

void SoundPlayer::SetMusicVolume(float level) { manager_.SetBusVolume(kMusicBus, level, kVolumeFadeSeconds); }

void SoundPlayer::SetBackgroundVolume(float level) {
  backgroundVolume_ = level;
  // A change during lowering keeps the quarter share: level 0.8 is sent as 0.2, and
  // RestoreBackground later returns to the stored 0.8.
  manager_.SetBusVolume(kBackgroundBus, lowered_ ? level * kLoweredShare : level, kVolumeFadeSeconds);
}

void SoundPlayer::LowerBackground() {
  // The flag lets a second overlapping effect pass without starting the fade again.
  if (lowered_ || !manager_.IsRunning()) return;
  lowered_ = true;
  manager_.SetBusVolume(kBackgroundBus, backgroundVolume_ * kLoweredShare, kLowerFadeSeconds);
}

void SoundPlayer::RestoreBackground() {
  if (!lowered_ || !manager_.IsRunning()) return;
  lowered_ = false;
  manager_.SetBusVolume(kBackgroundBus, backgroundVolume_, kRestoreFadeSeconds);
}

// ---- Tracks ----

void SoundPlayer::PlayMusic(const std::string& track) { PlayTrack(*music_, track); }
void SoundPlayer::PlayBack(const std::string& track) { PlayTrack(*background_, track); }
void SoundPlayer::PlayRandomMusic() { PlayRandomTrack(*music_); }
void SoundPlayer::PlayRandomBack() { PlayRandomTrack(*background_); }
void SoundPlayer::StopMusic() { StopTrack(*music_); }
void SoundPlayer::StopBack() { StopTrack(*background_); }
const std::string& SoundPlayer::LastMusicTrack() const { return music_->lastTrack; }
const std::string& SoundPlayer::LastBackTrack() const { return background_->lastTrack; }

void SoundPlayer::PlayTrack(TrackChannel& channel, const std::string& track) {
  if (!(options_.*channel.isOn)() || !manager_.IsRunning()) return;
  // The end of the replaced voice must not be reported, or SoundEnded would choose another track
  // over the one requested here.
  manager_.Stop(channel.voice, EndNotice::Forget);
  channel.voice = 0;
  try {
    // The notify id is what keeps the sequence going, since the end of this voice leads back to
    // PlayRandomTrack. If Play throws, the voice stays 0.
    channel.voice = manager_.Play(SoundPath(channel.folder, track), channel.bus, SourceMode::Streamed, channel.notifyId);
  } catch (const SLException& failure) {
    LogFailure(failure, channel.playFunction);
  }
}

void SoundPlayer::PlayRandomTrack(TrackChannel& channel) {
  channel.lastTrack = ChooseNextTrack(ListTracks(channel.folder), channel.lastTrack, Draws(random_.tracks));
  // An empty name means that the folder offers no track, so nothing is started.
  if (!channel.lastTrack.empty()) PlayTrack(channel, channel.lastTrack);
}

void SoundPlayer::StopTrack(TrackChannel& channel) {
  manager_.Stop(channel.voice, EndNotice::Forget);
  channel.voice = 0;
  // With no last track to avoid, the next random choice may be any track, including the one just
  // stopped.
  channel.lastTrack.clear();
}

// ---- Effects ----

VoiceHandle SoundPlayer::PlaySoundFile(const std::string& name) {
  if (!options_.EffectsOn() || !manager_.IsRunning()) return 0;
  // Decided once, so that the lowering, the notify id and the count below agree even if the
  // background track changes while the effect plays.
  const bool holdsLowering = options_.BackOn() && manager_.IsPlaying(background_->voice);
  if (holdsLowering) LowerBackground();
  try {
    const VoiceHandle voice = manager_.Play(SoundPath(effectsFolder_, name), kEffectsBus, SourceMode::Whole,
                                            holdsLowering ? kEffectNotifyId : kNoNotice);
    // Counted only after Play has succeeded: a failed effect sends no end notice, so its count
    // would never be taken back.
    if (holdsLowering) ++duckingEffects_;
    return voice;
  } catch (const SLException& failure) {
    LogFailure(failure, "SoundPlayer::PlaySoundFile");
    // Undoes the lowering made for this effect, unless another effect that is still playing needs
    // it.
    if (duckingEffects_ == 0) RestoreBackground();
    return 0;
  }
}

void SoundPlayer::PlayVariant(const char* format, char letter, int count, std::unique_ptr<Random>& random) {
  if (count <= 0) return;
  // The product is cut to a whole number: a draw of 0.7 with count 3 gives 2.1 and so variant 2.
  // Draws must stay below 1 to keep the variant at most count - 1.
  const int variant = static_cast<int>(Draws(random).Next() * count);
  PlaySoundFile(EffectName(format, letter, variant));
}

void SoundPlayer::PlayWeaponSound(const MapUnit& unit, ShotSound kind) {
  const std::optional<char> soundClass = WeaponSoundClass(table_, unit);
  if (!soundClass) return;
  const char* format = kind == ShotSound::Weapon ? "%cweapon%d.wav" : "%cexplosion%d.wav";
  PlayVariant(format, *soundClass, table_.WeaponCount(*soundClass), random_.weapon);
}

void SoundPlayer::PlayMeleeSound(const Control& game, int x, int y) {
  // A siege engine among the attackers sounds with its own weapon type.
  if (const int siegeLetter = game.melee.attackerWeaponType; siegeLetter != 0) {
    // Variant 0 is asked for directly, without a draw or a look at the table's counts.
    PlaySoundFile(EffectName("%cmelee%d.wav", static_cast<char>(siegeLetter), 0));
    return;
  }
  const bool cavalry = IsCavalryMeleeHex(game, x, y);
  PlayVariant("%cmelee%d.wav", cavalry ? 'c' : 'i', cavalry ? table_.cavalryMeleeCount : table_.infantryMeleeCount,
              random_.melee);
}

void SoundPlayer::PlayMovementSound(const Control& game, int x, int y, const MapUnit& unit) {
  const char soundClass = MovementSoundClass(game, x, y, unit);
  // Only the latest class is held back. If 'I', 'C' and 'I' follow each other within the pause,
  // all three pass this test, and each one starts the timer again.
  if (soundClass == lastMovementClass_) return;
  lastMovementClass_ = soundClass;
  movementTimer_.Start(kMovementSoundPause);
  PlayVariant("%cMovement%d.wav", soundClass, table_.MovementCount(soundClass), random_.movement);
}

void SoundPlayer::PlayHexMovementSound(const Control& game, int x, int y) {
  if (const UnitNode* unit = game.HighestKindUnitInHex(x, y)) PlayMovementSound(game, x, y, unit->value);
}

void SoundPlayer::PlaySelectionMoveSound(const Control& game, int x, int y, std::span<const int> positions) {
  if (const UnitNode* unit = game.HighestKindUnitInSelection(x, y, positions)) {
    PlayMovementSound(game, x, y, unit->value);
  }
}

void SoundPlayer::MovementTimerElapsed() {
  movementTimer_.Stop();
  // A blank is not a class that MovementSoundClass returns, so the next movement passes the test
  // whatever its class.
  lastMovementClass_ = ' ';
}

// ---- End notices ----

void SoundPlayer::SoundEnded(int notifyId) {
  switch (notifyId) {
    case kMusicNotifyId:
      // The voice has already ended, so its handle is dropped before PlayTrack would try to stop
      // it.
      music_->voice = 0;
      PlayRandomTrack(*music_);
      break;
    case kBackgroundNotifyId:
      background_->voice = 0;
      PlayRandomTrack(*background_);
      break;
    case kEffectNotifyId:
      EffectEnded();
      break;
    default:
      break;
  }
}

void SoundPlayer::EffectEnded() {
  // With two effects overlapping, the first end takes the count from 2 to 1 and the background
  // stays low; the second takes it to 0 and restores it.
  if (--duckingEffects_ > 0) return;
  // Keeps a notice without a counted effect from leaving -1, which would make the next effect
  // count as 0.
  duckingEffects_ = 0;
  RestoreBackground();
}
