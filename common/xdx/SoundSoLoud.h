#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "common/platform/AudioEngine.h"
#include "common/xdx/SLException.h"

class SoundNoticeSink;

// Whether stopping a sound still tells its owner that it ended.
enum class EndNotice { Keep, Forget };

// Plays sound files on numbered buses and tells its owner when each one has ended.
// The owner's notices come from the manager's own thread, which every 30 ms steps the
// volume fades, releases the finished sounds and posts their notify ids (0 = no notice).
// Every public operation belongs to the interface thread.
class SoundSoLoud {
public:
  static constexpr std::chrono::milliseconds kCyclePeriod{30};

  // Touches no audio device yet.
  SoundSoLoud(int sampleRate, int busCount, int maxVoices,
              std::unique_ptr<AudioEngine> engine = MakeSdlAudioEngine());
  // Stops the thread and every sound; no notice follows for a sound cut off here.
  ~SoundSoLoud();
  SoundSoLoud(const SoundSoLoud&) = delete;
  SoundSoLoud& operator=(const SoundSoLoud&) = delete;

  // Starts the audio output and the manager's thread; the owner (not owned) receives the
  // end notices and must outlive the manager. Does nothing while running, and nothing
  // ever again once no usable audio output was found.
  void Run(SoundNoticeSink* owner);
  bool IsRunning() const { return running_; }

  std::unique_ptr<AudioSource> Load(const std::string& fileName, SourceMode mode);
  // Starts the file on the bus; returns its voice, or 0 when the manager is not running.
  VoiceHandle Play(const std::string& fileName, int bus, SourceMode mode, int notifyId);
  void Stop(VoiceHandle voice, EndNotice notice);
  bool IsPlaying(VoiceHandle voice) const;

  void SetBusVolume(int bus, float volume, double fadeSeconds);
  void SetGlobalVolume(float volume, double fadeSeconds);

private:
  struct PlayingSound {
    std::unique_ptr<AudioSource> source;
    int notifyId = 0;
  };

  void CheckBus(int bus) const;
  void Manage(std::stop_token stop);
  void ReleaseEndedSounds();

  const int sampleRate_;
  const int busCount_;
  const int maxVoices_;
  std::unique_ptr<AudioEngine> engine_;
  SoundNoticeSink* owner_ = nullptr;
  std::atomic<bool> running_{false};
  bool disabled_ = false;

  std::mutex voiceMutex_;
  std::unordered_map<VoiceHandle, PlayingSound> voices_;

  std::mutex wakeMutex_;
  std::condition_variable_any wake_;
  std::jthread thread_;
};
