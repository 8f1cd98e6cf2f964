// The audio engine over SDL2 and SDL2_mixer.
//
// The mixer has numbered channels for sounds decoded whole and a single stream for one
// sound decoded while it plays. Every voice takes one of them: a streamed source takes the
// stream when it is free and is otherwise decoded whole onto a channel, so music and
// background sounds play at once. Buses are volume groups kept here; a voice is heard at
// the global volume times its bus's volume. Ended voices are found by asking the mixer
// whether their channel still plays, so nothing runs inside the mixer's own callbacks.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

#include "common/platform/AudioEngine.h"
#include "common/platform/FadingLevel.h"

namespace {

constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz
constexpr int kStream = -1;          // the channel number that stands for the stream

struct ChunkDeleter {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicDeleter {
  void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

LoadResult LoadFailure() {
  return std::strcmp(SDL_GetError(), "Out of memory") == 0 ? LoadResult::OutOfMemory : LoadResult::FileUnreadable;
}

// A sound file held whole, or opened for streaming. Freeing either silences what plays from it.
class SdlSource final : public AudioSource {
public:
  SdlSource(std::string path, ChunkPtr chunk) : path_(std::move(path)), chunk_(std::move(chunk)) {}
  SdlSource(std::string path, MusicPtr music) : path_(std::move(path)), music_(std::move(music)) {}

  Mix_Music* Music() const { return music_.get(); }

  // The whole sound; a streamed source decodes it now, for when the stream is taken.
  Mix_Chunk* WholeChunk() {
    if (!chunk_) chunk_.reset(Mix_LoadWAV(path_.c_str()));
    return chunk_.get();
  }

private:
  std::string path_;
  MusicPtr music_;
  ChunkPtr chunk_;
};

struct Voice {
  int channel = kStream;
  VoiceHandle handle = 0;
  int bus = 0;
  std::uint64_t startOrder = 0;
};

class SdlAudioEngine final : public AudioEngine {
public:
  ~SdlAudioEngine() override { Shutdown(); }

  AudioStartResult Start(const AudioSettings& settings) override {
    const std::lock_guard lock(mutex_);
    if (open_) return AudioStartResult::Started;
    if (OpenOutput(settings)) {
      Reset(settings);
      open_ = true;
      return AudioStartResult::Started;
    }
    if (OpenSilentOutput(settings)) {
      CloseOutput();
      return AudioStartResult::SilentOnly;
    }
    return AudioStartResult::NoDevice;
  }

  void Shutdown() override {
    const std::lock_guard lock(mutex_);
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    CloseOutput();
    open_ = false;
  }

  LoadedSource Load(const std::string& path, SourceMode mode) override {
    std::error_code ignored;
    if (std::filesystem::status(path, ignored).type() == std::filesystem::file_type::not_found) {
      return {LoadResult::FileNotFound, nullptr};
    }
    const std::lock_guard lock(mutex_);
    if (!open_) return {LoadResult::EngineClosed, nullptr};
    if (mode == SourceMode::Whole) {
      ChunkPtr chunk(Mix_LoadWAV(path.c_str()));
      if (!chunk) return {LoadFailure(), nullptr};
      return {LoadResult::Loaded, std::make_unique<SdlSource>(path, std::move(chunk))};
    }
    MusicPtr music(Mix_LoadMUS(path.c_str()));
    if (!music) return {LoadFailure(), nullptr};
    return {LoadResult::Loaded, std::make_unique<SdlSource>(path, std::move(music))};
  }

  VoiceHandle Play(AudioSource& source, int bus) override {
    const std::lock_guard lock(mutex_);
    if (!open_) return 0;
    auto& sound = static_cast<SdlSource&>(source);
    MakeRoomForOneMore();
    if (sound.Music() && !IsActive(stream_)) {
      Mix_VolumeMusic(MixerVolume(bus));
      if (Mix_PlayMusic(sound.Music(), 0) != 0) return 0;
      return Register(stream_, bus);
    }
    Mix_Chunk* chunk = sound.WholeChunk();
    if (!chunk) return 0;
    Voice& voice = FreeChannel();
    Mix_Volume(voice.channel, MixerVolume(bus));
    if (Mix_PlayChannel(voice.channel, chunk, 0) < 0) return 0;
    return Register(voice, bus);
  }

  void Stop(VoiceHandle handle) override {
    const std::lock_guard lock(mutex_);
    Voice* voice = Find(handle);
    if (voice && IsActive(*voice)) Halt(*voice);
  }

  bool IsPlaying(VoiceHandle handle) const override {
    const std::lock_guard lock(mutex_);
    const Voice* voice = Find(handle);
    return voice && IsActive(*voice);
  }

  void FadeBusVolume(int bus, float level, double seconds) override {
    const std::lock_guard lock(mutex_);
    buses_.at(bus).FadeTo(level, seconds, FadingLevel::Clock::now());
    ApplyVolumes();
  }

  void FadeGlobalVolume(float level, double seconds) override {
    const std::lock_guard lock(mutex_);
    global_.FadeTo(level, seconds, FadingLevel::Clock::now());
    ApplyVolumes();
  }

  float BusVolume(int bus) const override {
    const std::lock_guard lock(mutex_);
    return buses_.at(bus).Level();
  }

  float GlobalVolume() const override {
    const std::lock_guard lock(mutex_);
    return global_.Level();
  }

  void Update() override {
    const std::lock_guard lock(mutex_);
    const auto now = FadingLevel::Clock::now();
    bool changed = global_.Step(now);
    for (FadingLevel& bus : buses_) changed = bus.Step(now) || changed;
    if (changed) ApplyVolumes();
  }

private:
  static bool OpenOutput(const AudioSettings& settings) {
    // Audio brings up SDL's events, which would turn SIGINT and SIGTERM into quit events
    // that nobody reads: the program could then no longer be ended by them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(settings.sampleRate, AUDIO_S16SYS, settings.channels, kBufferFrames) == 0) {
      Mix_AllocateChannels(settings.maxVoices);
      return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }

  // SDL's silent driver, which works on every machine: it tells "no audio device" apart
  // from "no audio at all". A driver the user names in SDL_AUDIODRIVER, the silent one
  // included, is tried first and counts as a real output.
  static bool OpenSilentOutput(const AudioSettings& settings) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = OpenOutput(settings);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
  }

  static void CloseOutput() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Reset(const AudioSettings& settings) {
    settings_ = settings;
    channels_.assign(settings.maxVoices, Voice{});
    for (int channel = 0; channel < settings.maxVoices; ++channel) channels_[channel].channel = channel;
    stream_ = Voice{};
    global_ = FadingLevel(1.0f);
    buses_.assign(settings.busCount, FadingLevel(1.0f));
  }

  static bool IsActive(const Voice& voice) {
    if (voice.handle == 0) return false;
    return voice.channel == kStream ? Mix_PlayingMusic() != 0 : Mix_Playing(voice.channel) != 0;
  }

  static void Halt(const Voice& voice) {
    if (voice.channel == kStream) {
      Mix_HaltMusic();
    } else {
      Mix_HaltChannel(voice.channel);
    }
  }

  const Voice* Find(VoiceHandle handle) const {
    if (handle == 0) return nullptr;
    if (stream_.handle == handle) return &stream_;
    const auto voice = std::find_if(channels_.begin(), channels_.end(),
                                    [handle](const Voice& channel) { return channel.handle == handle; });
    return voice == channels_.end() ? nullptr : &*voice;
  }
  Voice* Find(VoiceHandle handle) { return const_cast<Voice*>(std::as_const(*this).Find(handle)); }

  // At the voice limit the voice started first is stopped.
  void MakeRoomForOneMore() {
    std::vector<Voice*> active;
    if (IsActive(stream_)) active.push_back(&stream_);
    for (Voice& voice : channels_) {
      if (IsActive(voice)) active.push_back(&voice);
    }
    if (static_cast<int>(active.size()) < settings_.maxVoices) return;
    const auto oldest = std::min_element(active.begin(), active.end(),
                                         [](const Voice* a, const Voice* b) { return a->startOrder < b->startOrder; });
    Halt(**oldest);
  }

  // There is always one after MakeRoomForOneMore: there are as many channels as voices allowed.
  Voice& FreeChannel() {
    return *std::find_if(channels_.begin(), channels_.end(), [](const Voice& voice) { return !IsActive(voice); });
  }

  VoiceHandle Register(Voice& voice, int bus) {
    if (++lastHandle_ == 0) ++lastHandle_;
    voice.handle = lastHandle_;
    voice.bus = bus;
    voice.startOrder = ++startCount_;
    return voice.handle;
  }

  int MixerVolume(int bus) const {
    const float level = std::clamp(global_.Level() * buses_.at(bus).Level(), 0.0f, 1.0f);
    return static_cast<int>(std::lround(level * MIX_MAX_VOLUME));
  }

  void ApplyVolumes() {
    if (!open_) return;
    for (const Voice& voice : channels_) {
      if (IsActive(voice)) Mix_Volume(voice.channel, MixerVolume(voice.bus));
    }
    if (IsActive(stream_)) Mix_VolumeMusic(MixerVolume(stream_.bus));
  }

  mutable std::mutex mutex_;
  bool open_ = false;
  AudioSettings settings_;
  std::vector<Voice> channels_;
  Voice stream_;
  FadingLevel global_;
  std::vector<FadingLevel> buses_;
  VoiceHandle lastHandle_ = 0;
  std::uint64_t startCount_ = 0;
};

}  // namespace

std::unique_ptr<AudioEngine> MakeSdlAudioEngine() {
  return std::make_unique<SdlAudioEngine>();
}
