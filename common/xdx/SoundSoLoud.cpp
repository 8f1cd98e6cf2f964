/*
 * Opens an audio engine and runs a thread that keeps it updated, frees finished sounds and reports
 * them. Play puts each started source into a map keyed by its voice, where it stays alive until a
 * sweep finds the voice silent. The interface thread and the sweeping thread share that map under
 * voiceMutex_. Until Run has succeeded, Play returns 0, and stopping or changing a volume reaches
 * no engine.
 */
#include "common/xdx/SoundSoLoud.h"

#include <system_error>
#include <vector>

#include "common/xdx/SoundNoticeSink.h"

SoundSoLoud::SoundSoLoud(int sampleRate, int busCount, int maxVoices, std::unique_ptr<AudioEngine> engine)
    : sampleRate_(sampleRate), busCount_(busCount), maxVoices_(maxVoices), engine_(std::move(engine)) {}

// The join comes first: once the thread is gone, the map can be cleared without the lock and no
// notice can reach the owner.
SoundSoLoud::~SoundSoLoud() {
  running_ = false;
  if (thread_.joinable()) {
    thread_.request_stop();
    thread_.join();
  }
  voices_.clear();
  engine_->Shutdown();
}

void SoundSoLoud::Run(SoundNoticeSink* owner) {
  if (disabled_ || running_) return;
  if (!owner) throw SLNoWindowException();
  switch (engine_->Start(AudioSettings{sampleRate_, 2, busCount_, maxVoices_})) {
    case AudioStartResult::Started:
      break;
    case AudioStartResult::SilentOnly:
      // Makes later Run calls return quietly instead of throwing the same failure again.
      disabled_ = true;
      throw SLNoAudioException();
    case AudioStartResult::NoDevice:
      disabled_ = true;
      throw SLNoDriverException();
  }
  owner_ = owner;
  voices_.reserve(maxVoices_);
  // Set before the thread starts, because Manage leaves its loop at once when it reads false.
  running_ = true;
  try {
    thread_ = std::jthread([this](std::stop_token stop) { Manage(stop); });
  } catch (const std::system_error&) {
    // disabled_ stays false here, so a later Run may try again.
    running_ = false;
    engine_->Shutdown();
    throw SLThreadException();
  }
}

std::unique_ptr<AudioSource> SoundSoLoud::Load(const std::string& fileName, SourceMode mode) {
  LoadedSource loaded = engine_->Load(fileName, mode);
  switch (loaded.result) {
    case LoadResult::Loaded:
      return std::move(loaded.source);
    case LoadResult::FileNotFound:
      throw SLFileNotFoundException(fileName);
    case LoadResult::FileUnreadable:
      throw SLFileCantReadException(fileName);
    case LoadResult::OutOfMemory:
      throw SLOutOfMemoryException();
    // Leaves the switch for the general failure below.
    case LoadResult::EngineClosed:
      break;
  }
  throw SLUnknownException();
}

VoiceHandle SoundSoLoud::Play(const std::string& fileName, int bus, SourceMode mode, int notifyId) {
  if (!running_) return 0;
  CheckBus(bus);
  std::unique_ptr<AudioSource> source = Load(fileName, mode);
  const VoiceHandle voice = engine_->Play(*source, bus);
  if (voice == 0) throw SLFileCantReadException(fileName);
  // The sound may already have ended (a very short one): the next sweep then tells of it.
  const std::lock_guard lock(voiceMutex_);
  voices_.insert_or_assign(voice, PlayingSound{std::move(source), notifyId});
  return voice;
}

void SoundSoLoud::Stop(VoiceHandle voice, EndNotice notice) {
  if (!running_) return;
  if (notice == EndNotice::Forget) {
    // Also when the sound has just ended on its own: a caller that forgets it must not be
    // told of it afterwards (a music track switched off would otherwise start the next).
    const std::lock_guard lock(voiceMutex_);
    // Only the id is cleared; the entry stays, and a later sweep frees its source.
    if (const auto found = voices_.find(voice); found != voices_.end()) found->second.notifyId = 0;
  }
  engine_->Stop(voice);
}

bool SoundSoLoud::IsPlaying(VoiceHandle voice) const {
  return running_ && engine_->IsPlaying(voice);
}

void SoundSoLoud::SetBusVolume(int bus, float volume, double fadeSeconds) {
  // Checked before running_, so a wrong bus throws even with the sound off, whereas Play then
  // returns 0 first.
  CheckBus(bus);
  if (running_) engine_->FadeBusVolume(bus, volume, fadeSeconds);
}

void SoundSoLoud::SetGlobalVolume(float volume, double fadeSeconds) {
  if (running_) engine_->FadeGlobalVolume(volume, fadeSeconds);
}

void SoundSoLoud::CheckBus(int bus) const {
  // With 4 buses, 0 to 3 pass, while -1 and 4 throw.
  if (bus < 0 || bus >= busCount_) throw SLBusRangeException(bus, busCount_);
}

void SoundSoLoud::Manage(std::stop_token stop) {
  std::unique_lock lock(wakeMutex_);
  while (running_ && !stop.stop_requested()) {
    lock.unlock();
    engine_->Update();
    ReleaseEndedSounds();
    lock.lock();
    // The predicate is always false, so the wait lasts the full period unless a stop request cuts
    // it short.
    wake_.wait_for(lock, stop, kCyclePeriod, [] { return false; });
  }
}

void SoundSoLoud::ReleaseEndedSounds() {
  std::vector<int> notices;
  {
    const std::lock_guard lock(voiceMutex_);
    std::erase_if(voices_, [&](const auto& entry) {
      if (engine_->IsPlaying(entry.first)) return false;
      if (entry.second.notifyId != 0) notices.push_back(entry.second.notifyId);
      return true;
    });
  }
  // Told outside the lock: the owner's hand-over never holds up the interface thread.
  for (const int notifyId : notices) owner_->SoundEnded(notifyId);
}
