/*
 * Drives the sound manager on a fake engine whose voices a test can end when it chooses, which
 * makes the order of events controllable. The manager owns the fake, while the tests keep a raw
 * pointer to steer it and to see what reached it. Run has to come first, since before it the
 * manager plays and changes nothing. The manager's thread finds ended voices and tells their ids
 * to the sink, so tests wait for marker sounds before they compare notices.
 */
#include "common/xdx/SoundSoLoud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "common/xdx/SoundNoticeSink.h"
#include "tests/support/FakeAudioEngine.h"
#include "tests/support/WaitUntil.h"

namespace {

// SoundEnded comes from the manager's thread while the test polls Ids, hence the lock and the
// copy. The mutex is mutable so that the const Ids can take it.
class RecordingNotices : public SoundNoticeSink {
public:
  void SoundEnded(int notifyId) override {
    const std::lock_guard lock(mutex_);
    ids_.push_back(notifyId);
  }
  std::vector<int> Ids() const {
    const std::lock_guard lock(mutex_);
    return ids_;
  }

private:
  mutable std::mutex mutex_;
  std::vector<int> ids_;
};

// Run is left to each test, so that the state before it can be checked too. sound_ is declared
// last and destroyed first, so the sink outlives the manager that calls it.
class SoundSoLoudTest : public ::testing::Test {
protected:
  SoundSoLoudTest() {
    auto engine = std::make_unique<FakeAudioEngine>();
    // Ownership moves to the manager below, but the object stays where it is, so the pointer holds
    // until sound_ is destroyed.
    engine_ = engine.get();
    sound_ = std::make_unique<SoundSoLoud>(44100, 3, 16, std::move(engine));
  }

  void Run() { sound_->Run(&notices_); }

  // Plays a sound with its own id, waits for its notice and returns the notices without it:
  // every sound that ended before it has been told by then.
  // The notices told before a marker sound. One pass of the manager tells of its ended
  // voices in any order, so a second marker, ended once the first is in, closes that pass.
  std::vector<int> NoticesBeforeTheMarker() {
    std::vector<int> ids;
    // Say sound 5 and marker 999 end in the same pass and 999 is told first. Marker 998 is played
    // only once 999 is in, so it belongs to a later pass, and when it arrives 5 has been told too.
    // Call this once per test: the sink keeps its ids, so a second call would find the old markers
    // and not wait.
    for (const int marker : {kMarker, kSecondMarker}) {
      engine_->End(sound_->Play("marker.wav", 0, SourceMode::Whole, marker));
      EXPECT_TRUE(WaitUntil([&] {
        // The last poll leaves its copy in ids, so the list returned is the very one in which the
        // marker was found.
        ids = notices_.Ids();
        return std::find(ids.begin(), ids.end(), marker) != ids.end();
      }));
    }
    std::erase(ids, kMarker);
    std::erase(ids, kSecondMarker);
    return ids;
  }

  // The markers are erased from the result, so no sound in a test may use these ids.
  static constexpr int kMarker = 999;
  static constexpr int kSecondMarker = 998;
  RecordingNotices notices_;
  FakeAudioEngine* engine_;
  std::unique_ptr<SoundSoLoud> sound_;
};

TEST_F(SoundSoLoudTest, RunStartsTheEngineWithTheManagersSettingsOnce) {
  EXPECT_FALSE(sound_->IsRunning());
  Run();
  EXPECT_TRUE(sound_->IsRunning());
  // A second Run on a running manager has no effect: the engine is still started just once.
  Run();
  EXPECT_EQ(engine_->Starts(), 1);
  const AudioSettings settings = engine_->Settings();
  EXPECT_EQ(settings.sampleRate, 44100);
  // The constructor is not given a channel count; stereo is the manager's own choice.
  EXPECT_EQ(settings.channels, 2);
  EXPECT_EQ(settings.busCount, 3);
  EXPECT_EQ(settings.maxVoices, 16);
}

TEST_F(SoundSoLoudTest, WithoutAnOwnerRunThrowsAndStartsNothing) {
  try {
    // The missing sink is noticed before the engine is touched, so no start is counted.
    sound_->Run(nullptr);
    FAIL() << "no exception";
  } catch (const SLNoWindowException& failure) {
    EXPECT_STREQ(failure.what(), "Can't attach audio engine to the application window!");
    EXPECT_EQ(failure.LogId(), 800);
  }
  EXPECT_EQ(engine_->Starts(), 0);
  EXPECT_FALSE(sound_->IsRunning());
}

TEST_F(SoundSoLoudTest, WithoutUsableAudioTheManagerStaysOffForGood) {
  struct Case {
    AudioStartResult result;
    const char* text;
  };
  for (const Case& start : {Case{AudioStartResult::SilentOnly, "Can't initialize the audio engine -- sounds will not be played."},
                            Case{AudioStartResult::NoDevice, "Can't find a driver for the audio engine!"}}) {
    auto engine = std::make_unique<FakeAudioEngine>();
    engine->startResult = start.result;
    // Taken before the move so that the starts can still be counted; valid while sound lives.
    FakeAudioEngine& fake = *engine;
    SoundSoLoud sound(44100, 3, 16, std::move(engine));
    try {
      sound.Run(&notices_);
      FAIL() << "no exception";
    } catch (const SLException& failure) {
      EXPECT_STREQ(failure.what(), start.text);
      EXPECT_EQ(failure.LogId(), 800);
    }
    // After a failed start Run neither throws again nor tries the engine again, so the count stays
    // at 1.
    EXPECT_NO_THROW(sound.Run(&notices_));
    EXPECT_EQ(fake.Starts(), 1);
    EXPECT_FALSE(sound.IsRunning());
    // Callers need not ask whether sound works: a play on a manager that is off returns 0 and does
    // not throw.
    EXPECT_EQ(sound.Play("cover.wav", 0, SourceMode::Streamed, 1), 0u);
  }
}

TEST_F(SoundSoLoudTest, WhileNotRunningNothingPlaysOrChanges) {
  EXPECT_EQ(sound_->Play("a.wav", 0, SourceMode::Whole, 1), 0u);
  EXPECT_FALSE(sound_->IsPlaying(1));
  sound_->SetBusVolume(1, 0.5f, 1.0);
  sound_->SetGlobalVolume(0.5f, 1.0);
  EXPECT_TRUE(engine_->Fades().empty());
  EXPECT_TRUE(engine_->Buses().empty());
}

TEST_F(SoundSoLoudTest, LoadFailuresBecomeTheirExceptions) {
  struct Case {
    LoadResult result;
    const char* text;
    int logId;
  };
  const Case cases[] = {{LoadResult::FileNotFound, "File not found: Media/x.wav", 100},
                        {LoadResult::FileUnreadable, "Can't read file: Media/x.wav", 107},
                        {LoadResult::OutOfMemory, "Out of memory!", 200},
                        {LoadResult::EngineClosed, "Unknown error!", 800}};
  Run();
  for (const Case& load : cases) {
    // The same path gets a new result each round. Each round must give its own exception, so the
    // manager may not remember an earlier failure.
    engine_->loadResults["Media/x.wav"] = load.result;
    try {
      sound_->Play("Media/x.wav", 0, SourceMode::Whole, 5);
      ADD_FAILURE() << load.text;
    } catch (const SLException& failure) {
      EXPECT_STREQ(failure.what(), load.text);
      EXPECT_EQ(failure.LogId(), load.logId);
    }
  }
  // No failed load got as far as playing on a bus, and none of them leaves a notice for id 5.
  EXPECT_TRUE(engine_->Buses().empty());
  EXPECT_TRUE(NoticesBeforeTheMarker().empty());
}

TEST_F(SoundSoLoudTest, ASoundTheEngineCannotStartCannotBeRead) {
  Run();
  // Loading still works here and only the start of the voice is refused. The caller gets an
  // exception and not a handle of 0.
  engine_->refusePlay = true;
  EXPECT_THROW(sound_->Play("Media/x.wav", 0, SourceMode::Whole, 5), SLFileCantReadException);
}

TEST_F(SoundSoLoudTest, BusNumbersOutsideTheManagersBusesAreRefused) {
  Run();
  // With three buses 0 to 2 are valid, so -1 lies just below the range and 3 is the first number
  // above it.
  for (const int bus : {-1, 3, 4}) {
    EXPECT_THROW(sound_->Play("a.wav", bus, SourceMode::Whole, 1), SLBusRangeException) << bus;
    EXPECT_THROW(sound_->SetBusVolume(bus, 0.5f, 0.0), SLBusRangeException) << bus;
  }
  EXPECT_TRUE(engine_->Buses().empty());
  EXPECT_TRUE(engine_->Fades().empty());
}

TEST_F(SoundSoLoudTest, VolumesGoToTheEngineWhileRunning) {
  Run();
  sound_->SetBusVolume(1, 0.25f, 0.5);
  sound_->SetGlobalVolume(0.8f, 0.0);
  const auto fades = engine_->Fades();
  ASSERT_EQ(fades.size(), 2u);
  EXPECT_EQ(fades[0].bus, 1);
  EXPECT_FLOAT_EQ(fades[0].level, 0.25f);
  EXPECT_DOUBLE_EQ(fades[0].seconds, 0.5);
  // The fake records a global fade under bus -1, which no real bus can have.
  EXPECT_EQ(fades[1].bus, -1);
  EXPECT_FLOAT_EQ(fades[1].level, 0.8f);
}

TEST_F(SoundSoLoudTest, TheThreadStepsTheFades) {
  Run();
  // Several steps are awaited because one call would not show that the thread keeps stepping.
  EXPECT_TRUE(WaitUntil([&] { return engine_->Updates() >= 3; }));
}

TEST_F(SoundSoLoudTest, EndedSoundsAreToldByTheirNotifyIdSoundsWithIdZeroAreNot) {
  Run();
  const VoiceHandle effect = sound_->Play("Aweapon0.wav", 0, SourceMode::Whole, 32771);
  // Id 0 means that nobody wants to hear of the end. The voice still plays and ends like the
  // other.
  const VoiceHandle silent = sound_->Play("Iweapon0.wav", 0, SourceMode::Whole, 0);
  EXPECT_TRUE(sound_->IsPlaying(effect));
  engine_->End(effect);
  engine_->End(silent);
  EXPECT_FALSE(sound_->IsPlaying(effect));
  EXPECT_EQ(NoticesBeforeTheMarker(), std::vector<int>{32771});
  // The list also holds the buses of later plays, the markers among them; the front is the first
  // sound.
  EXPECT_EQ(engine_->Buses().front(), 0);
}

TEST_F(SoundSoLoudTest, StoppingTellsUnlessForgotten) {
  Run();
  const VoiceHandle kept = sound_->Play("a.wav", 1, SourceMode::Streamed, 32770);
  const VoiceHandle forgotten = sound_->Play("b.wav", 2, SourceMode::Streamed, 32769);
  // A stopped sound counts as ended: with Keep its id is told as if it had run out.
  sound_->Stop(kept, EndNotice::Keep);
  sound_->Stop(forgotten, EndNotice::Forget);
  EXPECT_FALSE(sound_->IsPlaying(forgotten));
  EXPECT_EQ(NoticesBeforeTheMarker(), std::vector<int>{32770});
}

TEST_F(SoundSoLoudTest, ASoundForgottenJustAfterItEndedIsNotTold) {
  Run();
  const VoiceHandle music = sound_->Play("march.wav", 2, SourceMode::Streamed, 32769);
  // Keeps the manager from collecting ended voices for now. Otherwise its thread could tell the
  // end between End and Stop, and the result would depend on timing. The sound has then ended but
  // is not yet told, and Forget still has to drop its notice.
  engine_->HoldSweeps();
  engine_->End(music);
  sound_->Stop(music, EndNotice::Forget);
  engine_->ReleaseSweeps();
  EXPECT_TRUE(NoticesBeforeTheMarker().empty());
}

TEST_F(SoundSoLoudTest, TenSoundsEndingInOneCycleAreAllTold) {
  Run();
  std::vector<VoiceHandle> voices;
  for (int id = 1; id <= 10; ++id) voices.push_back(sound_->Play("a.wav", 0, SourceMode::Whole, id));
  // Held while all ten end, so that a single pass finds them together and has to tell every one,
  // not just the first.
  engine_->HoldSweeps();
  for (const VoiceHandle voice : voices) engine_->End(voice);
  engine_->ReleaseSweeps();
  std::vector<int> ids = NoticesBeforeTheMarker();
  // The order within a pass is not fixed, so the ids are sorted before they are compared.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(SoundSoLoudTest, DestroyingTheManagerWhileSoundsPlayTellsNothing) {
  Run();
  sound_->Play("a.wav", 2, SourceMode::Streamed, 32769);
  sound_->Play("b.wav", 0, SourceMode::Whole, 32771);
  // Both sounds still play and have ids, but the teardown that cuts them off must not pass for
  // their end.
  sound_.reset();
  EXPECT_TRUE(notices_.Ids().empty());
}

}  // namespace
