/*
 * Plays tones on SDL's silent driver, so voices run without a sound card. The fixture starts an
 * engine, writes tone files into a temporary folder and loads them as sources; a test plays a
 * source on a bus and follows the voice by the handle it gets back. The driver has to be chosen
 * before the engine starts, and sources have to go before the engine that made them. Fades move
 * only as Update is called, which the fade test does while it waits.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <fstream>

#include "common/platform/AudioEngine.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

class SdlAudioEngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    UseSilentAudioDriver();
    // Three buses make 0 to 2 valid, and four voices is the limit the voice test runs into. A
    // failed start here keeps the test body from running.
    ASSERT_EQ(engine_->Start(AudioSettings{44100, 2, 3, 4}), AudioStartResult::Started);
  }

  std::unique_ptr<AudioSource> Load(double seconds, SourceMode mode = SourceMode::Whole) {
    // The counter names the files tone1.wav, tone2.wav and so on, so a later tone does not
    // overwrite the file of an earlier source.
    const auto path = WriteToneFile(folder_ / ("tone" + std::to_string(++files_) + ".wav"), seconds);
    LoadedSource loaded = engine_->Load(path.string(), mode);
    EXPECT_EQ(loaded.result, LoadResult::Loaded);
    return std::move(loaded.source);
  }

  // Declared first: sources are let go of before the engine that made them.
  std::unique_ptr<AudioEngine> engine_ = MakeSdlAudioEngine();
  TempFolder folder_;
  int files_ = 0;
};

TEST_F(SdlAudioEngineTest, AShortSoundPlaysAndEnds) {
  auto source = Load(0.1);
  const VoiceHandle voice = engine_->Play(*source, 0);
  // Zero is the handle for nothing played.
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(engine_->IsPlaying(voice));
  EXPECT_TRUE(WaitUntil([&] { return !engine_->IsPlaying(voice); }));
}

// A program with sound still ends on SIGTERM and SIGINT.
TEST_F(SdlAudioEngineTest, TheOutputLeavesTheProgramsSignalsAlone) {
  for (const int signal : {SIGTERM, SIGINT}) {
    struct sigaction action {};
    // With a null new action sigaction only reports the handler in place. SDL can install its own
    // handlers for these two signals, which would turn them into quit events.
    ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
  }
}

TEST_F(SdlAudioEngineTest, StopEndsAVoiceAndHandlesAreNotReused) {
  auto source = Load(5.0);
  const VoiceHandle first = engine_->Play(*source, 0);
  engine_->Stop(first);
  EXPECT_FALSE(engine_->IsPlaying(first));
  // The new voice plays the same source, yet the old handle has to stay dead, or a caller holding
  // it would act on the wrong sound.
  const VoiceHandle second = engine_->Play(*source, 0);
  EXPECT_NE(second, first);
  EXPECT_TRUE(engine_->IsPlaying(second));
  EXPECT_FALSE(engine_->IsPlaying(first));
  EXPECT_FALSE(engine_->IsPlaying(0));
}

TEST_F(SdlAudioEngineTest, TwoStreamedSoundsPlayAtOnce) {
  auto music = Load(5.0, SourceMode::Streamed);
  auto background = Load(5.0, SourceMode::Streamed);
  const VoiceHandle musicVoice = engine_->Play(*music, 2);
  const VoiceHandle backgroundVoice = engine_->Play(*background, 1);
  EXPECT_TRUE(engine_->IsPlaying(musicVoice));
  EXPECT_TRUE(engine_->IsPlaying(backgroundVoice));
}

TEST_F(SdlAudioEngineTest, DestroyingASourceSilencesItsVoices) {
  auto whole = Load(5.0);
  auto streamed = Load(5.0, SourceMode::Streamed);
  const VoiceHandle wholeVoice = engine_->Play(*whole, 0);
  const VoiceHandle streamedVoice = engine_->Play(*streamed, 2);
  whole.reset();
  streamed.reset();
  EXPECT_FALSE(engine_->IsPlaying(wholeVoice));
  EXPECT_FALSE(engine_->IsPlaying(streamedVoice));
}

TEST_F(SdlAudioEngineTest, AtTheVoiceLimitTheOldestVoiceMakesWay) {
  auto music = Load(5.0, SourceMode::Streamed);
  auto effect = Load(5.0);
  std::vector<VoiceHandle> voices{engine_->Play(*music, 2)};
  // The music takes the first of four voices and the first three effects fill the rest. The fourth
  // effect pushes out voices[0], although that is streamed music on another bus.
  for (int more = 0; more < 4; ++more) voices.push_back(engine_->Play(*effect, 0));
  EXPECT_FALSE(engine_->IsPlaying(voices[0]));
  for (std::size_t i = 1; i < voices.size(); ++i) EXPECT_TRUE(engine_->IsPlaying(voices[i])) << i;
}

TEST_F(SdlAudioEngineTest, BusAndGlobalFadesReachTheirLevelAsTheyAreStepped) {
  engine_->FadeBusVolume(1, 0.25f, 0.2);
  engine_->FadeGlobalVolume(0.5f, 0.1);
  EXPECT_FLOAT_EQ(engine_->BusVolume(1), 1.0f);
  EXPECT_TRUE(WaitUntil([&] {
    engine_->Update();
    // The exact comparison is meant: a fade has to land on its target and not just near it. Both
    // levels are exact in a float.
    return engine_->BusVolume(1) == 0.25f && engine_->GlobalVolume() == 0.5f;
  }));
  EXPECT_FLOAT_EQ(engine_->BusVolume(0), 1.0f);
  // A fade of zero seconds holds at once, without an Update.
  engine_->FadeBusVolume(0, 0.0f, 0.0);
  EXPECT_FLOAT_EQ(engine_->BusVolume(0), 0.0f);
}

TEST_F(SdlAudioEngineTest, MissingAndUnreadableFilesAreToldApart) {
  const auto garbage = folder_ / "garbage.wav";
  std::ofstream(garbage) << "this is no sound at all";
  for (const SourceMode mode : {SourceMode::Whole, SourceMode::Streamed}) {
    EXPECT_EQ(engine_->Load((folder_ / "missing.wav").string(), mode).result, LoadResult::FileNotFound);
    EXPECT_EQ(engine_->Load(garbage.string(), mode).result, LoadResult::FileUnreadable);
    // A folder exists but holds no sound, so it counts as unreadable and not as missing.
    EXPECT_EQ(engine_->Load(folder_.Path().string(), mode).result, LoadResult::FileUnreadable);
  }
}

TEST_F(SdlAudioEngineTest, AClosedEngineLoadsAndPlaysNothing) {
  auto source = Load(1.0);
  // The source is still held here, so it is both played and destroyed after its engine was shut
  // down.
  engine_->Shutdown();
  EXPECT_EQ(engine_->Play(*source, 0), 0u);
  const auto path = WriteToneFile(folder_ / "late.wav", 0.1);
  EXPECT_EQ(engine_->Load(path.string(), SourceMode::Whole).result, LoadResult::EngineClosed);
}

TEST(SdlAudioEngineStart, OnlyTheSilentFallbackIsNoAudio) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const auto engine = MakeSdlAudioEngine();
  EXPECT_EQ(engine->Start(AudioSettings{}), AudioStartResult::SilentOnly);
  // The same engine is started again, so a start that ended in SilentOnly must not keep a later
  // one from working.
  UseSilentAudioDriver();
  EXPECT_EQ(engine->Start(AudioSettings{}), AudioStartResult::Started);
}

}  // namespace
