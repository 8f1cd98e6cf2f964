/*
 * Stands in for a sound device: a voice counts as playing from Play until Stop or Shutdown takes
 * it out of the set. One mutex guards the records, and HoldSweeps and ReleaseSweeps steer Update
 * through one condition variable.
 */
#include "tests/support/FakeAudioEngine.h"

namespace {

// A source that remembers where it was loaded from.
struct FakeSource : AudioSource {
  FakeSource(std::string path, SourceMode mode) : path(std::move(path)), mode(mode) {}
  std::string path;
  SourceMode mode;
};

}  // namespace

AudioStartResult FakeAudioEngine::Start(const AudioSettings& settings) {
  const std::lock_guard lock(mutex_);
  ++starts_;
  settings_ = settings;
  return startResult;
}

void FakeAudioEngine::Shutdown() {
  const std::lock_guard lock(mutex_);
  playing_.clear();
}

LoadedSource FakeAudioEngine::Load(const std::string& path, SourceMode mode) {
  const auto found = loadResults.find(path);
  // A file listed here gets its result without a source, whatever that result is.
  if (found != loadResults.end()) return {found->second, nullptr};
  return {LoadResult::Loaded, std::make_unique<FakeSource>(path, mode)};
}

VoiceHandle FakeAudioEngine::Play(AudioSource& source, int bus) {
  const std::lock_guard lock(mutex_);
  // A refused play leaves no record, and its 0 never matches a voice, since handles count up from
  // 1.
  if (refusePlay) return 0;
  playing_.insert(++lastVoice_);
  buses_.push_back(bus);
  // The cast holds only for sources that came from Load.
  const auto& loaded = static_cast<const FakeSource&>(source);
  plays_.push_back({lastVoice_, loaded.path, bus, loaded.mode});
  return lastVoice_;
}

void FakeAudioEngine::Stop(VoiceHandle voice) {
  const std::lock_guard lock(mutex_);
  playing_.erase(voice);
}

bool FakeAudioEngine::IsPlaying(VoiceHandle voice) const {
  const std::lock_guard lock(mutex_);
  return playing_.contains(voice);
}

void FakeAudioEngine::FadeBusVolume(int bus, float level, double seconds) {
  const std::lock_guard lock(mutex_);
  fades_.push_back({bus, level, seconds});
}

void FakeAudioEngine::FadeGlobalVolume(float level, double seconds) {
  const std::lock_guard lock(mutex_);
  fades_.push_back({-1, level, seconds});
}

void FakeAudioEngine::Update() {
  std::unique_lock lock(mutex_);
  ++updates_;
  holding_ = held_;
  changed_.notify_all();
  // Waiting gives up the mutex, so other threads can still play, stop and read records meanwhile.
  changed_.wait(lock, [this] { return !held_; });
  holding_ = false;
}

void FakeAudioEngine::HoldSweeps() {
  std::unique_lock lock(mutex_);
  held_ = true;
  // Returns only once another thread has entered Update.
  changed_.wait(lock, [this] { return holding_; });
}

void FakeAudioEngine::ReleaseSweeps() {
  const std::lock_guard lock(mutex_);
  held_ = false;
  changed_.notify_all();
}
