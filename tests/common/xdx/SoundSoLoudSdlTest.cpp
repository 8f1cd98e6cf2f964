// The sound manager on SDL's silent driver, which plays sounds in real time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "common/xdx/SoundNoticeSink.h"
#include "common/xdx/SoundSoLoud.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

// Gathers the ids of ended sounds. The manager tells them from its own thread while the test
// reads, so both sides take the mutex and Ids hands out a copy.
class CountingNotices : public SoundNoticeSink {
public:
  void SoundEnded(int notifyId) override {
    const std::lock_guard lock(mutex_);
    ids_.push_back(notifyId);
  }
  std::vector<int> Ids() {
    const std::lock_guard lock(mutex_);
    return ids_;
  }

private:
  std::mutex mutex_;
  std::vector<int> ids_;
};

// Runs the manager with a real engine. Members are destroyed in reverse order, so sound_ goes
// first, while the notices it tells and the folder its files lie in still exist.
class SoundSoLoudSdlTest : public ::testing::Test {
protected:
  SoundSoLoudSdlTest() {
    UseSilentAudioDriver();
    auto engine = MakeSdlAudioEngine();
    // Taken before the move. The manager owns the engine from then on, so this pointer is good
    // only as long as sound_ lives.
    engine_ = engine.get();
    sound_ = std::make_unique<SoundSoLoud>(44100, 3, 16, std::move(engine));
    sound_->Run(&notices_);
  }

  TempFolder folder_;
  CountingNotices notices_;
  AudioEngine* engine_;
  std::unique_ptr<SoundSoLoud> sound_;
};

TEST_F(SoundSoLoudSdlTest, APlayedSoundEndsWithItsNotice) {
  const auto file = WriteToneFile(folder_ / "shot.wav", 0.1);
  const VoiceHandle voice = sound_->Play(file.string(), 0, SourceMode::Whole, 32771);
  EXPECT_TRUE(sound_->IsPlaying(voice));
  ASSERT_TRUE(WaitUntil([&] { return !notices_.Ids().empty(); }));
  // One play gives one notice, with the id passed to Play and not the voice handle.
  EXPECT_EQ(notices_.Ids(), std::vector<int>{32771});
  EXPECT_FALSE(sound_->IsPlaying(voice));
}

TEST_F(SoundSoLoudSdlTest, MusicAndBackgroundPlayTogetherAndStopWithoutNotice) {
  const auto march = WriteToneFile(folder_ / "march.wav", 5.0);
  const auto wind = WriteToneFile(folder_ / "wind.wav", 5.0);
  const VoiceHandle music = sound_->Play(march.string(), 2, SourceMode::Streamed, 32769);
  const VoiceHandle back = sound_->Play(wind.string(), 1, SourceMode::Streamed, 32770);
  EXPECT_TRUE(sound_->IsPlaying(music));
  EXPECT_TRUE(sound_->IsPlaying(back));
  sound_->Stop(music, EndNotice::Forget);
  sound_->Stop(back, EndNotice::Keep);
  // Both sounds would last five seconds, so it is the stop that ends them. The kept notice ends
  // the wait, and the exact list then fails if 32769 was told as well.
  ASSERT_TRUE(WaitUntil([&] { return !notices_.Ids().empty(); }));
  EXPECT_EQ(notices_.Ids(), std::vector<int>{32770});
}

TEST_F(SoundSoLoudSdlTest, TheManagersThreadCarriesABusFadeToItsLevel) {
  sound_->SetBusVolume(1, 0.25f, 0.5);
  // Half a second is long enough for the fade to be still on its way right after the call.
  EXPECT_GT(engine_->BusVolume(1), 0.25f);
  // The test itself never calls Update, so only the manager can have stepped the fade.
  EXPECT_TRUE(WaitUntil([&] { return engine_->BusVolume(1) == 0.25f; }));
  sound_->SetGlobalVolume(0.5f, 0.0);
  EXPECT_FLOAT_EQ(engine_->GlobalVolume(), 0.5f);
}

TEST_F(SoundSoLoudSdlTest, MissingAndUnreadableFilesThrowTheirOwnExceptions) {
  const auto missing = (folder_ / "Media" / "missing.wav").string();
  const auto garbage = folder_ / "garbage.wav";
  // The file starts with the tag of a WAV file but no valid header follows, so a look at the first
  // four bytes is not enough to refuse it.
  std::ofstream(garbage) << "RIFF but not really";
  for (const SourceMode mode : {SourceMode::Whole, SourceMode::Streamed}) {
    try {
      sound_->Play(missing, 0, mode, 1);
      // Reached only when Play does not throw. An exception of another type passes the catch and
      // fails the test too.
      ADD_FAILURE() << "missing file played";
    } catch (const SLFileNotFoundException& failure) {
      EXPECT_EQ(failure.what(), "File not found: " + missing);
    }
    try {
      sound_->Play(garbage.string(), 0, mode, 1);
      ADD_FAILURE() << "garbage played";
    } catch (const SLFileCantReadException& failure) {
      EXPECT_EQ(failure.what(), "Can't read file: " + garbage.string());
      EXPECT_EQ(failure.LogId(), 107);
    }
  }
}

// The generated sounds of the game home are sounds the engine can play.
TEST_F(SoundSoLoudSdlTest, EveryGeneratedSoundLoads) {
  int sounds = 0;
  for (const char* folder : {"Media", "Music", "Background"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(FWN_GAME_HOME) / folder)) {
      EXPECT_NO_THROW(sound_->Load(entry.path().string(), SourceMode::Whole)) << entry.path();
      ++sounds;
    }
  }
  // Without this count, empty folders would let the test pass with no sound loaded.
  EXPECT_GT(sounds, 0);
}

}  // namespace
