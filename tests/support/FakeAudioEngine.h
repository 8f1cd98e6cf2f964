#pragma once

#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <map>
#include <vector>

#include "common/platform/AudioEngine.h"

// An audio engine whose sounds play until the test ends them, recording what it was asked.
// Its Update can be held, which holds a sound manager's thread just before a sweep.
class FakeAudioEngine : public AudioEngine {
public:
  struct Fade {
    int bus;  // -1 for the global volume
    float level;
    double seconds;
  };
  struct Played {
    VoiceHandle voice;
    std::string path;
    int bus;
    SourceMode mode;
  };

  AudioStartResult startResult = AudioStartResult::Started;
  std::map<std::string, LoadResult> loadResults;  // files not named here load
  bool refusePlay = false;

  AudioStartResult Start(const AudioSettings& settings) override;
  void Shutdown() override;
  LoadedSource Load(const std::string& path, SourceMode mode) override;
  VoiceHandle Play(AudioSource& source, int bus) override;
  void Stop(VoiceHandle voice) override;
  bool IsPlaying(VoiceHandle voice) const override;
  void FadeBusVolume(int bus, float level, double seconds) override;
  void FadeGlobalVolume(float level, double seconds) override;
  float BusVolume(int) const override { return 1.0f; }
  float GlobalVolume() const override { return 1.0f; }
  void Update() override;

  // The sound ends by itself.
  void End(VoiceHandle voice) { Stop(voice); }

  // Holds the manager's thread in its next Update, and returns once it is held there.
  void HoldSweeps();
  void ReleaseSweeps();

  int Starts() const { return Locked(starts_); }
  int Updates() const { return Locked(updates_); }
  std::vector<Fade> Fades() const { return Locked(fades_); }
  std::vector<int> Buses() const { return Locked(buses_); }
  std::vector<Played> Plays() const { return Locked(plays_); }
  AudioSettings Settings() const { return Locked(settings_); }

private:
  template <typename T>
  T Locked(const T& value) const {
    const std::lock_guard lock(mutex_);
    return value;
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool holding_ = false;
  std::set<VoiceHandle> playing_;
  VoiceHandle lastVoice_ = 0;
  int starts_ = 0;
  int updates_ = 0;
  std::vector<Fade> fades_;
  std::vector<int> buses_;
  std::vector<Played> plays_;
  AudioSettings settings_;
};
