/*
 * Runs the sound player on a sound manager whose audio engine is a fake, and checks what reaches
 * that engine: the files played, their bus and mode, and the volume fades. Options, timer and
 * random draws are fake or seeded too, so a test flips a switch or ends the pause itself. End
 * finishes voices, waits for the manager's notices and passes them to the player. Derived fixtures
 * add a small game or track folders, and the last one puts the program's own options in place of
 * the fake ones.
 */
#include "kvb/kvb/SoundPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "common/addons/GameSettings.h"
#include "common/addons/Logging.h"
#include "common/addons/ProgramOptions.h"
#include "common/addons/RandomSC.h"
#include "common/platform/SettingsStore.h"
#include "common/xdx/SoundNoticeSink.h"
#include "common/xdx/SoundSoLoud.h"
#include "kvb/kvb/options/OptionEffects.h"
#include "kvb/kvb/options/OptionRules.h"
#include "tests/support/FakeAudioEngine.h"
#include "tests/support/GameBuilder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

using GameOptions::programOptions;
using GameOptions::SerializedOptionBase;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The switches are plain fields that a test flips between two calls, so the player has to ask for
// them at each play. ReapplyVolumes only counts its calls: with these options, starting the engine
// sends no volumes to it.
class FakeSoundOptions : public SoundOptions {
public:
  bool EffectsOn() const override { return effects; }
  bool MusicOn() const override { return music; }
  bool BackOn() const override { return back; }
  void ReapplyVolumes() override { ++reapplied; }

  bool effects = true;
  bool music = true;
  bool back = true;
  int reapplied = 0;
};

// Never fires by itself: a test calls the player's MovementTimerElapsed instead. Since nothing
// here clears running except Stop, a false value after a start shows that the player stopped the
// timer.
class FakeTimer : public OneShotTimer {
public:
  void Start(std::chrono::milliseconds time) override {
    starts.push_back(time);
    running = true;
  }
  void Stop() override { running = false; }

  // Kept through Stop, so the size tells how often the pause was started or restarted.
  std::vector<std::chrono::milliseconds> starts;
  bool running = false;
};

// Gives the draws in order, again from the first after the last.
class ScriptedRandom : public Random {
public:
  explicit ScriptedRandom(std::vector<double> draws) : draws_(std::move(draws)) {}
  // The list must not be empty, or the remainder divides by zero. A list of one draw gives that
  // draw at every call.
  double Next() override { return draws_[next_++ % draws_.size()]; }

private:
  std::vector<double> draws_;
  std::size_t next_ = 0;
};

// The lock lets the manager report an ended sound from another thread while the test takes the
// list.
class QueuedNotices : public SoundNoticeSink {
public:
  void SoundEnded(int notifyId) override {
    const std::lock_guard lock(mutex_);
    ids_.push_back(notifyId);
  }
  std::vector<int> Take() {
    const std::lock_guard lock(mutex_);
    // Leaves an empty list behind, so each notice is handed out once.
    return std::exchange(ids_, {});
  }

private:
  std::mutex mutex_;
  std::vector<int> ids_;
};

// Each purpose has its own generator with a fixed seed, so a test can replace one by scripted
// draws without shifting the others, and runs repeat alike.
SoundRandomSources Seeded() {
  SoundRandomSources random;
  random.weapon = std::make_unique<RandomSC>(1);
  random.melee = std::make_unique<RandomSC>(2);
  random.movement = std::make_unique<RandomSC>(3);
  random.tracks = std::make_unique<RandomSC>(4);
  return random;
}

// The player on a sound manager over a fake engine. The manager's end notices are handed
// to the player by the test, in the order the manager gave them, as the frame's event
// queue does.
class SoundPlayerTest : public ::testing::Test {
protected:
  SoundPlayerTest() {
    auto engine = std::make_unique<FakeAudioEngine>();
    // Taken before the engine is moved into the manager, which owns it from then on; the pointer
    // is good only as long as manager_ lives.
    engine_ = engine.get();
    manager_ = std::make_unique<SoundSoLoud>(44100, kSoundBusCount, 16, std::move(engine));
  }

  // Leaves the engine unstarted, for tests of what happens before the start; StartedPlayer goes on
  // to start it. What a start needs, such as the engine's results or the folders, is set before
  // either call.
  SoundPlayer& MakePlayer(SoundTable table = {}, SoundRandomSources random = Seeded()) {
    player_ = std::make_unique<SoundPlayer>(*manager_, std::move(table), folders_, options_, timer_, std::move(random));
    return *player_;
  }

  SoundPlayer& StartedPlayer(SoundTable table = {}, SoundRandomSources random = Seeded()) {
    MakePlayer(std::move(table), std::move(random));
    player_->InitializeSoundEngine(notices_);
    return *player_;
  }

  // The voices end by themselves; the player hears of them.
  void End(std::initializer_list<VoiceHandle> voices) {
    for (const VoiceHandle voice : voices) engine_->End(voice);
    // The manager tells of the voices that ended in one pass in any order, so the first
    // marker may come before the others of its pass. A second marker, ended once the first
    // is in, is told in a later pass: by then every notice of the voices is in.
    std::vector<int> ids;
    for (int marker = 0; marker < 2; ++marker) AwaitMarker(ids);
    for (const int id : ids) {
      // The markers are the test's own sounds, so the player must not hear of them.
      if (id != kMarker) player_->SoundEnded(id);
    }
  }

  // Plays and ends a sound of the test's own, then gathers notices until its id comes back.
  // Whatever else arrives on the way stays in ids for End to pass on, in the order given.
  void AwaitMarker(std::vector<int>& ids) {
    engine_->End(manager_->Play("marker.wav", kEffectsBus, SourceMode::Whole, kMarker));
    // The search starts behind the notices already gathered; otherwise the second wait would find
    // the first marker and end at once.
    const std::size_t known = ids.size();
    ASSERT_TRUE(WaitUntil([&] {
      for (const int id : notices_.Take()) ids.push_back(id);
      return std::find(ids.begin() + static_cast<std::ptrdiff_t>(known), ids.end(), kMarker) != ids.end();
    }));
  }

  // What the player played, without the markers.
  std::vector<FakeAudioEngine::Played> Plays() const {
    std::vector<FakeAudioEngine::Played> plays = engine_->Plays();
    std::erase_if(plays, [](const FakeAudioEngine::Played& played) { return played.path == "marker.wav"; });
    return plays;
  }

  std::vector<std::string> PlayedPaths() const {
    std::vector<std::string> paths;
    for (const FakeAudioEngine::Played& played : Plays()) paths.push_back(played.path);
    return paths;
  }

  // Needs at least one play besides the markers, as back() of an empty vector is undefined.
  FakeAudioEngine::Played LastPlay() const { return Plays().back(); }

  // The fades of one bus, in order. Bus -1 carries the global volume, as the volume tests show.
  std::vector<FakeAudioEngine::Fade> Fades(int bus) const {
    std::vector<FakeAudioEngine::Fade> fades = engine_->Fades();
    std::erase_if(fades, [bus](const FakeAudioEngine::Fade& fade) { return fade.bus != bus; });
    return fades;
  }

  // Must differ from the ids the player gives its own sounds, because End drops every notice with
  // this id.
  static constexpr int kMarker = 999;
  FakeAudioEngine* engine_;
  std::unique_ptr<SoundSoLoud> manager_;
  SoundFolders folders_;
  FakeSoundOptions options_;
  FakeTimer timer_;
  QueuedNotices notices_;
  // Declared last and so destroyed first, while the manager, options and timer it was built on
  // still exist.
  std::unique_ptr<SoundPlayer> player_;
};

// Compares with a small tolerance, since levels are products of floats, such as a quarter of 0.6,
// and need not be exact.
MATCHER_P3(IsFade, bus, level, seconds, "") {
  return arg.bus == bus && std::abs(arg.level - level) < 1e-6f && std::abs(arg.seconds - seconds) < 1e-9;
}

// ---- Start and volumes ----

TEST_F(SoundPlayerTest, StartingTheEngineAppliesTheStoredVolumesOnce) {
  SoundPlayer& player = MakePlayer();
  EXPECT_FALSE(player.IsRunning());
  player.InitializeSoundEngine(notices_);
  // The second start must do nothing: one engine start and one reapplying of the volumes are
  // expected for both calls.
  player.InitializeSoundEngine(notices_);
  EXPECT_TRUE(player.IsRunning());
  EXPECT_EQ(engine_->Starts(), 1);
  EXPECT_EQ(options_.reapplied, 1);
  EXPECT_EQ(engine_->Settings().busCount, 3);
}

TEST_F(SoundPlayerTest, AnEngineThatCannotStartIsLoggedAndLeavesTheVolumesAlone) {
  const TempFolder home;
  // The error is written while the player starts, so the log goes to the temporary folder first,
  // and it is read before that folder is removed at the end of the test.
  SetLogFolder(home.Path().string());
  // Set before StartedPlayer, which starts the engine at once.
  engine_->startResult = AudioStartResult::NoDevice;
  SoundPlayer& player = StartedPlayer();
  SetLogFolder("");
  EXPECT_FALSE(player.IsRunning());
  EXPECT_EQ(options_.reapplied, 0);
  EXPECT_THAT(ReadWholeFile(home / "Logs/error.log"), HasSubstr("Can't find a driver for the audio engine!"));
}

TEST_F(SoundPlayerTest, VolumeFractionClampsThePercentage) {
  // Percentages outside 0 to 100 go to the nearer end: 150 gives 1.0 and -20 gives 0.0.
  const std::pair<int, float> cases[] = {{0, 0.0f}, {40, 0.4f}, {100, 1.0f}, {150, 1.0f}, {-20, 0.0f}};
  for (const auto& [percent, level] : cases) EXPECT_FLOAT_EQ(VolumeFraction(percent), level) << percent;
}

TEST_F(SoundPlayerTest, VolumesGoToTheirBusesOnceTheEngineRuns) {
  SoundPlayer& player = MakePlayer();
  player.SetGlobalVolume(0.5f);
  player.SetMusicVolume(0.4f);
  // Before the engine runs, no volume may reach it. The fake options send nothing at the start
  // either, so the three fades checked below come from the three later calls alone.
  EXPECT_THAT(engine_->Fades(), IsEmpty());
  player.InitializeSoundEngine(notices_);
  player.SetGlobalVolume(0.5f);
  player.SetEffectsVolume(0.7f);
  player.SetMusicVolume(0.4f);
  EXPECT_THAT(engine_->Fades(), ElementsAre(IsFade(-1, 0.5f, 0.05), IsFade(kEffectsBus, 0.7f, 0.05),
                                            IsFade(kMusicBus, 0.4f, 0.05)));
}

TEST_F(SoundPlayerTest, TheBackgroundLevelIsKeptBeforeTheEngineRunsAndQuarteredWhileLowered) {
  folders_.background = "Background";
  SoundPlayer& player = MakePlayer();
  player.SetBackgroundVolume(0.8f);
  player.InitializeSoundEngine(notices_);
  player.PlayBack("Field.wav");
  player.PlaySoundFile("Iweapon0.wav");
  player.SetBackgroundVolume(0.4f);
  // The 0.8 set before the start is first seen when the effect lowers it: 0.8 / 4 = 0.2, over half
  // a second. The new level 0.4 is quartered as well, to 0.1, because the effect is still playing,
  // but takes the short fade of a volume change.
  EXPECT_THAT(Fades(kBackgroundBus), ElementsAre(IsFade(kBackgroundBus, 0.2f, 0.5), IsFade(kBackgroundBus, 0.1f, 0.05)));
}

// ---- Effects ----

TEST_F(SoundPlayerTest, AnEffectPlaysWholeOnTheEffectsBusOnlyWhenSwitchedOnAndRunning) {
  SoundPlayer& player = MakePlayer();
  // Voice 0 stands for nothing played, here because the engine is not running yet.
  EXPECT_EQ(player.PlaySoundFile("Iweapon0.wav"), 0u);
  player.InitializeSoundEngine(notices_);
  const VoiceHandle voice = player.PlaySoundFile("Iweapon0.wav");
  EXPECT_NE(voice, 0u);
  const FakeAudioEngine::Played played = LastPlay();
  EXPECT_EQ(played.voice, voice);
  EXPECT_EQ(played.path, "Media/Iweapon0.wav");
  EXPECT_EQ(played.bus, kEffectsBus);
  EXPECT_EQ(played.mode, SourceMode::Whole);
  options_.effects = false;
  EXPECT_EQ(player.PlaySoundFile("Iweapon0.wav"), 0u);
  // Of the three calls only the middle one reached the engine; the others were refused for the
  // missing start and the switch.
  EXPECT_EQ(PlayedPaths().size(), 1u);
}

TEST_F(SoundPlayerTest, AnEffectNameThatLeavesItsFolderIsRefused) {
  SoundPlayer& player = StartedPlayer();
  // One name climbs out of the folder and the other is absolute; both must be refused before the
  // engine is asked.
  for (const char* name : {"../Saves/x.wav", "/etc/x.wav"}) EXPECT_EQ(player.PlaySoundFile(name), 0u) << name;
  EXPECT_THAT(PlayedPaths(), IsEmpty());
}

TEST_F(SoundPlayerTest, WeaponSoundsTakeTheClassOfTheWeaponTypeAndAVariantOfItsCount) {
  SoundTable table;
  // Two steps through the table: the slot of the weapon type's letter names the class, and the
  // slot of the class's letter holds its number of variants.
  table.classLetters['M' - 'A'] = 'A';
  table.weaponCounts['A' - 'A'] = 3;
  SoundRandomSources random = Seeded();
  // With three variants a draw is multiplied by 3 and cut to a whole number: 0.0 gives 0, 0.5
  // gives 1 and 0.999 gives 2. Shots and explosions share this one sequence, so in six sounds each
  // kind meets all three variants, in the order 0, 2, 1 for the shots and 1, 0, 2 for the
  // explosions.
  random.weapon = std::make_unique<ScriptedRandom>(std::vector<double>{0.0, 0.5, 0.999});
  SoundPlayer& player = StartedPlayer(table, std::move(random));
  GameBuilder builder;
  builder.Unit(oob::kMangonel, {2, 2});
  const std::unique_ptr<Control> game = builder.Build();
  for (int shot = 0; shot < 3; ++shot) {
    player.PlayWeaponSound(TopUnit(*game, {2, 2}), ShotSound::Weapon);
    player.PlayWeaponSound(TopUnit(*game, {2, 2}), ShotSound::Explosion);
  }
  EXPECT_THAT(PlayedPaths(), ElementsAre("Media/Aweapon0.wav", "Media/Aexplosion1.wav", "Media/Aweapon2.wav",
                                         "Media/Aexplosion0.wav", "Media/Aweapon1.wav", "Media/Aexplosion2.wav"));
}

TEST_F(SoundPlayerTest, WithTheDefaultTableUnitsFireWithTheirOwnClass) {
  SoundPlayer& player = StartedPlayer();
  GameBuilder builder;
  builder.Unit(oob::kArchers, {1, 1}, {.state = kSkirmish})
      .Unit(oob::kMangonel, {2, 2})
      .Unit(oob::kSpearmen, {3, 3})
      .Unit(oob::kVane, {4, 4});
  const std::unique_ptr<Control> game = builder.Build();
  for (const HexCoor hex : {HexCoor{1, 1}, HexCoor{2, 2}, HexCoor{3, 3}, HexCoor{4, 4}}) {
    player.PlayWeaponSound(TopUnit(*game, hex), ShotSound::Weapon);
  }
  // Four units are asked but three sounds come: the leader has no weapon class and stays silent.
  EXPECT_THAT(PlayedPaths(), ElementsAre("Media/Sweapon0.wav", "Media/Aweapon0.wav", "Media/Iweapon0.wav"));
}

TEST_F(SoundPlayerTest, MeleeSoundsFollowTheHexAndASiegeAttacker) {
  SoundTable table;
  table.infantryMeleeCount = 2;
  SoundRandomSources random = Seeded();
  // For infantry with two variants the draw gives 0.7 * 2 = 1.4, so variant 1.
  random.melee = std::make_unique<ScriptedRandom>(std::vector<double>{0.7});
  SoundPlayer& player = StartedPlayer(table, std::move(random));
  GameBuilder builder;
  builder.Unit(oob::kBorderHorse, {1, 1}).Unit(oob::kVane, {1, 1}).Unit(oob::kSpearmen, {2, 2});
  const std::unique_ptr<Control> game = builder.Build();
  player.PlayMeleeSound(*game, 1, 1);
  player.PlayMeleeSound(*game, 2, 2);
  // The hex still holds infantry, but the attacker's weapon type now goes before the class of the
  // hex, and its letter becomes the start of the file name.
  game->melee.attackerWeaponType = 'N';
  player.PlayMeleeSound(*game, 2, 2);
  EXPECT_THAT(PlayedPaths(), ElementsAre("Media/cmelee0.wav", "Media/imelee1.wav", "Media/Nmelee0.wav"));
}

TEST_F(SoundPlayerTest, AMeleeClassWithoutVariantsIsSilent) {
  SoundTable table;
  // A count of zero leaves no variant to draw, so no file name may be made from it.
  table.cavalryMeleeCount = 0;
  SoundPlayer& player = StartedPlayer(table);
  GameBuilder builder;
  builder.Unit(oob::kBorderHorse, {1, 1});
  const std::unique_ptr<Control> game = builder.Build();
  player.PlayMeleeSound(*game, 1, 1);
  EXPECT_THAT(PlayedPaths(), IsEmpty());
}

// ---- Movement sounds and their pause ----

class MovementSoundTest : public SoundPlayerTest {
protected:
  // One hex for each class, so that a test chooses the class to sound by the hex it moves in.
  MovementSoundTest() {
    builder_.Unit(oob::kBorderHorse, kCavalry).Unit(oob::kSpearmen, kInfantry);
    game_ = builder_.Build();
  }

  // Uses player_ directly, so the test must have called StartedPlayer before.
  void Move(HexCoor hex) { player_->PlayHexMovementSound(*game_, hex.x, hex.y); }

  // The default table has no movement sounds, so each class used here gets one, which also makes
  // the variant 0 whatever the draw.
  static SoundTable WithMovementSounds() {
    SoundTable table;
    table.movementCounts['C' - 'A'] = 1;
    table.movementCounts['I' - 'A'] = 1;
    return table;
  }

  static constexpr HexCoor kCavalry{1, 1};
  static constexpr HexCoor kInfantry{2, 2};
  GameBuilder builder_;
  std::unique_ptr<Control> game_;
};

TEST_F(MovementSoundTest, TheSameClassSoundsOnceUntilTheTimerFires) {
  StartedPlayer(WithMovementSounds());
  Move(kCavalry);
  Move(kCavalry);
  EXPECT_THAT(PlayedPaths(), ElementsAre("Media/CMovement0.wav"));
  // The second move falls within the pause: it neither sounds nor starts the timer again.
  EXPECT_THAT(timer_.starts, ElementsAre(kMovementSoundPause));
  EXPECT_EQ(kMovementSoundPause, std::chrono::milliseconds(4000));

  // Stands in for the timer firing. The player must stop the timer and forget the class, so that
  // the same class can sound again.
  player_->MovementTimerElapsed();
  EXPECT_FALSE(timer_.running);
  Move(kCavalry);
  EXPECT_THAT(PlayedPaths(), ElementsAre("Media/CMovement0.wav", "Media/CMovement0.wav"));
}

TEST_F(MovementSoundTest, AnotherClassSoundsAtOnceAndRestartsThePause) {
  StartedPlayer(WithMovementSounds());
  Move(kCavalry);
  Move(kInfantry);
  // The cavalry sounds again although its first sound is recent, because the pause holds only for
  // the class that sounded last, by now the infantry. Each of the three moves starts the timer
  // anew.
  Move(kCavalry);
  EXPECT_THAT(PlayedPaths(), ElementsAre("Media/CMovement0.wav", "Media/IMovement0.wav", "Media/CMovement0.wav"));
  EXPECT_EQ(timer_.starts.size(), 3u);
}

TEST_F(MovementSoundTest, AClassWithoutSoundsStillHoldsThePause) {
  StartedPlayer();
  Move(kCavalry);
  Move(kCavalry);
  EXPECT_THAT(PlayedPaths(), IsEmpty());
  // The first move starts the pause even with nothing to play, and the second one, of the same
  // class, is held by it.
  EXPECT_EQ(timer_.starts.size(), 1u);
}

TEST_F(SoundPlayerTest, ASelectionSoundsForItsHighestKindUnit) {
  GameBuilder builder;
  builder.Unit(oob::kWagons, {3, 3}).Unit(oob::kVane, {3, 3});
  const std::unique_ptr<Control> game = builder.Build();
  SoundTable table;
  // Both classes get a sound, so the 'U' in the path shows that the wagons go before the leader
  // and not merely that the leader is silent.
  table.movementCounts['U' - 'A'] = 1;
  table.movementCounts['L' - 'A'] = 1;
  SoundPlayer& player = StartedPlayer(table);
  const int both[] = {1, 2};
  player.PlaySelectionMoveSound(*game, 3, 3, both);
  player.PlaySelectionMoveSound(*game, 4, 4, both);  // no units there
  EXPECT_THAT(PlayedPaths(), ElementsAre("Media/UMovement0.wav"));
}

// ---- Lowering the background sounds ----

TEST_F(SoundPlayerTest, ThreeOverlappingEffectsLowerTheBackgroundOnceAndRestoreItAfterTheLast) {
  SoundPlayer& player = StartedPlayer();
  player.PlayBack("Field.wav");
  const VoiceHandle first = player.PlaySoundFile("Iweapon0.wav");
  const VoiceHandle second = player.PlaySoundFile("Aweapon0.wav");
  const VoiceHandle third = player.PlaySoundFile("imelee0.wav");
  EXPECT_TRUE(player.IsBackgroundLowered());
  // Only the first of the three effects fades the background, from 1.0 to a quarter; the other two
  // just add to the number holding it down.
  EXPECT_THAT(Fades(kBackgroundBus), ElementsAre(IsFade(kBackgroundBus, 0.25f, 0.5)));

  // The effects end out of order, and while one is left the background stays low without a further
  // fade.
  End({second});
  End({first});
  EXPECT_TRUE(player.IsBackgroundLowered());
  EXPECT_EQ(Fades(kBackgroundBus).size(), 1u);

  End({third});
  EXPECT_FALSE(player.IsBackgroundLowered());
  // The last end brings back the full level, over one second and so more slowly than the half
  // second of the lowering.
  EXPECT_THAT(Fades(kBackgroundBus), ElementsAre(IsFade(kBackgroundBus, 0.25f, 0.5), IsFade(kBackgroundBus, 1.0f, 1.0)));
}

TEST_F(SoundPlayerTest, AnEffectThatDidNotLowerTheBackgroundDoesNotRestoreItWhenItEnds) {
  SoundPlayer& player = StartedPlayer();
  const VoiceHandle before = player.PlaySoundFile("Iweapon0.wav");  // no background playing yet
  player.PlayBack("Field.wav");
  const VoiceHandle lowering = player.PlaySoundFile("Aweapon0.wav");
  // This effect began with no background to lower, so its end must not count against the one that
  // did the lowering.
  End({before});
  EXPECT_TRUE(player.IsBackgroundLowered());
  End({lowering});
  EXPECT_FALSE(player.IsBackgroundLowered());
}

TEST_F(SoundPlayerTest, WithBackgroundSoundsSwitchedOffEffectsLowerNothing) {
  SoundPlayer& player = StartedPlayer();
  player.PlayBack("Field.wav");
  // Switched off only after the track has started, so a playing track alone is not enough for an
  // effect to lower the background.
  options_.back = false;
  player.PlaySoundFile("Iweapon0.wav");
  EXPECT_FALSE(player.IsBackgroundLowered());
  EXPECT_THAT(Fades(kBackgroundBus), IsEmpty());
}

TEST_F(SoundPlayerTest, AFailedEffectIsLoggedAndGivesBackTheLoweringItTook) {
  const TempFolder home;
  SetLogFolder(home.Path().string());
  // Keyed by the path the engine is given, which includes the effects folder.
  engine_->loadResults["Media/missing.wav"] = LoadResult::FileNotFound;
  SoundPlayer& player = StartedPlayer();
  player.PlayBack("Field.wav");
  EXPECT_EQ(player.PlaySoundFile("missing.wav"), 0u);
  EXPECT_FALSE(player.IsBackgroundLowered());

  // While another effect holds the background down, a failed one leaves it so.
  const VoiceHandle holding = player.PlaySoundFile("Iweapon0.wav");
  // The failed effect may give back only its own share of the lowering; the one held by the
  // playing effect must remain until that effect ends.
  EXPECT_EQ(player.PlaySoundFile("missing.wav"), 0u);
  EXPECT_TRUE(player.IsBackgroundLowered());
  End({holding});
  EXPECT_FALSE(player.IsBackgroundLowered());
  SetLogFolder("");
  const std::string log = ReadWholeFile(home / "Logs/error.log");
  EXPECT_THAT(log, HasSubstr("SoundPlayer::PlaySoundFile"));
  EXPECT_THAT(log, HasSubstr("Media/missing.wav"));
}

// ---- Music and background tracks ----

class TrackTest : public SoundPlayerTest {
protected:
  // The folders are named here, before a test makes its player, and both exist but are empty until
  // AddTracks fills them.
  TrackTest() {
    folders_.music = (home_ / "Music").string();
    folders_.background = (home_ / "Background").string();
    std::filesystem::create_directories(home_ / "Music");
    std::filesystem::create_directories(home_ / "Background");
  }

  void AddTracks(const char* folder, std::initializer_list<const char*> names) {
    // Four bytes are no complete sound file, but the player only has to find the names in the
    // folder, as the engine is a fake.
    for (const char* name : names) std::ofstream(home_ / folder / name) << "RIFF";
  }

  std::string MusicPath(const std::string& name) const { return (home_ / "Music" / name).string(); }

  TempFolder home_;
};

TEST_F(TrackTest, MusicAndBackgroundStreamOnTheirBusesWhenSwitchedOn) {
  AddTracks("Music", {"March.wav"});
  AddTracks("Background", {"Field.wav"});
  SoundPlayer& player = StartedPlayer();
  // Starts the music before the background, which is why plays[0] is the music. With one file in
  // each folder the random choice is certain.
  player.StartAudio();
  const std::vector<FakeAudioEngine::Played> plays = Plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].path, MusicPath("March.wav"));
  EXPECT_EQ(plays[0].bus, kMusicBus);
  EXPECT_EQ(plays[0].mode, SourceMode::Streamed);
  EXPECT_EQ(plays[1].path, (home_ / "Background" / "Field.wav").string());
  EXPECT_EQ(plays[1].bus, kBackgroundBus);
  EXPECT_EQ(plays[1].mode, SourceMode::Streamed);
  EXPECT_EQ(player.LastMusicTrack(), "March.wav");
  EXPECT_EQ(player.LastBackTrack(), "Field.wav");
}

TEST_F(TrackTest, ASwitchedOffKindPlaysNothing) {
  AddTracks("Music", {"March.wav"});
  AddTracks("Background", {"Field.wav"});
  options_.music = false;
  SoundPlayer& player = StartedPlayer();
  player.StartAudio();
  // Asking for a track by name is refused like the random start, so only the background is left in
  // the list.
  player.PlayMusic("March.wav");
  EXPECT_THAT(PlayedPaths(), ElementsAre((home_ / "Background" / "Field.wav").string()));
}

TEST_F(TrackTest, TwoTracksAlternateThroughTheEndNotices) {
  AddTracks("Music", {"A.wav", "B.wav"});
  SoundPlayer& player = StartedPlayer();
  player.PlayRandomMusic();
  // Each end notice makes the player start the next track, so one start and four ends give five
  // plays.
  for (int ended = 0; ended < 4; ++ended) End({LastPlay().voice});
  const std::vector<std::string> paths = PlayedPaths();
  ASSERT_EQ(paths.size(), 5u);
  for (std::size_t i = 1; i < paths.size(); ++i) EXPECT_NE(paths[i], paths[i - 1]) << i;
  // A track is not followed by itself while there is another, so with two files the order is fixed
  // whichever comes first: the third play equals the first.
  EXPECT_EQ(paths[0], paths[2]);
}

TEST_F(TrackTest, ASingleTrackRepeatsAndAnEmptyFolderPlaysNothing) {
  AddTracks("Music", {"March.wav"});
  SoundPlayer& player = StartedPlayer();
  player.PlayRandomMusic();
  // With no other track to change to, the one that ended is played again.
  End({LastPlay().voice});
  EXPECT_THAT(PlayedPaths(), ElementsAre(MusicPath("March.wav"), MusicPath("March.wav")));
  player.PlayRandomBack();
  EXPECT_EQ(PlayedPaths().size(), 2u);
  EXPECT_EQ(player.LastBackTrack(), "");
}

TEST_F(TrackTest, ATrackTakenFromItsFolderIsNotAskedForAgain) {
  const TempFolder logs;
  SetLogFolder(logs.Path().string());
  AddTracks("Music", {"March.wav"});
  SoundPlayer& player = StartedPlayer();
  player.PlayRandomMusic();
  // Removed while it plays. When it ends, the player must look at the folder again and find
  // nothing, instead of asking the engine for the old name.
  std::filesystem::remove(home_ / "Music" / "March.wav");
  End({LastPlay().voice});
  SetLogFolder("");
  EXPECT_THAT(PlayedPaths(), ElementsAre(MusicPath("March.wav")));
  EXPECT_EQ(player.LastMusicTrack(), "");
  // No log file shows that the missing track was never tried, since a failed load would have been
  // logged.
  EXPECT_FALSE(std::filesystem::exists(logs / "Logs/error.log"));
}

TEST_F(TrackTest, StoppingForgetsTheTrackAndStartsNoOther) {
  AddTracks("Music", {"A.wav", "B.wav"});
  SoundPlayer& player = StartedPlayer();
  player.PlayRandomMusic();
  const VoiceHandle playing = LastPlay().voice;
  player.StopMusic();
  EXPECT_FALSE(engine_->IsPlaying(playing));
  EXPECT_EQ(player.LastMusicTrack(), "");
  // Names no voice but still waits for both markers, so a notice of the stopped track would have
  // reached the player by now; it must not start the other one.
  End({});
  EXPECT_EQ(PlayedPaths().size(), 1u);
}

TEST_F(TrackTest, AFailedTrackIsLoggedAndEndsTheSequence) {
  const TempFolder logs;
  SetLogFolder(logs.Path().string());
  AddTracks("Music", {"Broken.wav"});
  // The only track fails to load. The player must log it and stop there, since choosing again
  // would bring up the same file without end.
  engine_->loadResults[MusicPath("Broken.wav")] = LoadResult::FileUnreadable;
  SoundPlayer& player = StartedPlayer();
  player.PlayRandomMusic();
  SetLogFolder("");
  EXPECT_THAT(PlayedPaths(), IsEmpty());
  EXPECT_THAT(ReadWholeFile(logs / "Logs/error.log"), HasSubstr("SoundPlayer::PlayMusic"));
}

// ---- The player's options ----

// The player under the program's own options, with their sound effects installed and run
// once as at start-up; settings in memory.
class OptionsToPlayerTest : public TrackTest {
protected:
  // The order matters: the settings store comes first, then the player, then the effects that act
  // on that player, and last the registering of the options. MakePlayer is not used because it
  // would take the fake options.
  OptionsToPlayerTest() {
    UseGameSettings(MakeMemorySettingsStore());
    player_ = std::make_unique<SoundPlayer>(*manager_, SoundTable{}, folders_, ProgramSoundOptions(), timer_, Seeded());
    InstallSoundEffects(programOptions, *player_);
    for (SerializedOptionBase* option : RegistrationOrder(programOptions)) option->Register();
  }
  // The program's options outlive the test. Their effects are removed first, so that loading the
  // defaults does not act on a player about to be destroyed, and the defaults keep this test's
  // values from the next one.
  ~OptionsToPlayerTest() override {
    RemoveOptionEffects(programOptions);
    for (SerializedOptionBase* option : RegistrationOrder(programOptions)) option->Load(option->DefaultStoredValue());
    UseGameSettings(nullptr);
  }
};

TEST_F(OptionsToPlayerTest, AVolumeSetBeforeTheEngineRunsIsAppliedWhenItStartsAndLaterOnesAtOnce) {
  programOptions.volumeMx.Set(70);
  programOptions.volumeBg.Set(80);
  // Changing an option already calls the player, but with no engine running the level is only
  // stored in the option.
  EXPECT_THAT(engine_->Fades(), IsEmpty());
  player_->InitializeSoundEngine(notices_);
  // Starting sends all four volumes, global first. The two that the test left alone are at full
  // level, while 80 and 70 percent arrive as 0.8 and 0.7.
  EXPECT_THAT(engine_->Fades(), ElementsAre(IsFade(-1, 1.0f, 0.05), IsFade(kEffectsBus, 1.0f, 0.05),
                                            IsFade(kBackgroundBus, 0.8f, 0.05), IsFade(kMusicBus, 0.7f, 0.05)));
  programOptions.volumeMx.Set(150);
  programOptions.volumeFx.Set(25);
  // The stored 150 is held to the range on its way to the bus and arrives as 1.0.
  EXPECT_THAT(Fades(kMusicBus).back(), IsFade(kMusicBus, 1.0f, 0.05));
  EXPECT_THAT(Fades(kEffectsBus).back(), IsFade(kEffectsBus, 0.25f, 0.05));
}

TEST_F(OptionsToPlayerTest, TheMusicSwitchStopsAndStartsTheMusic) {
  AddTracks("Music", {"March.wav"});
  player_->InitializeSoundEngine(notices_);
  player_->StartAudio();
  const VoiceHandle playing = LastPlay().voice;
  programOptions.music.Set(false);
  EXPECT_FALSE(engine_->IsPlaying(playing));
  EXPECT_EQ(player_->LastMusicTrack(), "");
  // With the option off, a direct request is refused too, so the number of plays stays at one.
  player_->PlayMusic("March.wav");
  EXPECT_EQ(PlayedPaths().size(), 1u) << "a switched-off kind plays nothing";
  // Switching the option on starts the music by itself, without another StartAudio.
  programOptions.music.Set(true);
  ASSERT_EQ(PlayedPaths().size(), 2u);
  EXPECT_EQ(LastPlay().path, MusicPath("March.wav"));
  EXPECT_EQ(LastPlay().bus, kMusicBus);
}

TEST_F(OptionsToPlayerTest, EffectsLowerTheBackgroundFromTheOptionsLevel) {
  AddTracks("Background", {"Field.wav"});
  // Keeps the music out, so that the background is the only track started.
  programOptions.music.Set(false);
  programOptions.volumeBg.Set(60);
  player_->InitializeSoundEngine(notices_);
  player_->StartAudio();
  player_->PlaySoundFile("Iweapon0.wav");
  // The start sets the option's 60 percent, and the effect then lowers it to a quarter of that
  // level, 0.6 / 4 = 0.15, not to a quarter of full volume.
  EXPECT_THAT(Fades(kBackgroundBus), ElementsAre(IsFade(kBackgroundBus, 0.6f, 0.05), IsFade(kBackgroundBus, 0.15f, 0.5)));
}

}  // namespace
