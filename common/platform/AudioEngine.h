#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Names one playing sound of an audio engine; handles are never reused while the engine
// lives, so a stale handle simply names no sound. 0 names none.
using VoiceHandle = std::uint32_t;

// How a sound file is held while it plays: decoded whole into memory (short effects), or
// decoded bit by bit as it plays (music, long background sounds).
enum class SourceMode { Whole, Streamed };

// The audio output the engine asks for.
struct AudioSettings {
  int sampleRate = 44100;
  int channels = 2;
  int busCount = 1;   // volume groups; sounds play on one of them
  int maxVoices = 16;  // sounds heard at once; the oldest makes way for a new one
};

enum class AudioStartResult {
  Started,     // sounds will be heard
  SilentOnly,  // only a silent stand-in output worked: the engine is closed again
  NoDevice,    // no output at all
};

enum class LoadResult { Loaded, FileNotFound, FileUnreadable, OutOfMemory, EngineClosed };

// A loaded sound; only the engine that made it can play it.
class AudioSource {
public:
  virtual ~AudioSource() = default;
};

struct LoadedSource {
  LoadResult result = LoadResult::EngineClosed;
  std::unique_ptr<AudioSource> source;  // set only when result is Loaded
};

// The mixer the sound manager plays through: buses with volumes, a voice limit, voices
// addressed by handles, whole and streamed sources, fades, and a global volume.
// Every operation may be called from any thread. A source must outlive its voices or be
// destroyed before the engine: destroying it silences what plays from it.
class AudioEngine {
public:
  virtual ~AudioEngine() = default;

  virtual AudioStartResult Start(const AudioSettings& settings) = 0;
  // Silences every voice and closes the output; the engine may be started again.
  virtual void Shutdown() = 0;

  virtual LoadedSource Load(const std::string& path, SourceMode mode) = 0;
  // Starts the source on the bus at full voice volume; 0 when the source could not be
  // started. bus must lie below the bus count.
  virtual VoiceHandle Play(AudioSource& source, int bus) = 0;
  virtual void Stop(VoiceHandle voice) = 0;
  // False once the voice has ended, been stopped or made way for another.
  virtual bool IsPlaying(VoiceHandle voice) const = 0;

  // Moves a volume (1.0 = as recorded) to the level over the time; at once when the time
  // is not positive. The level is reached by repeated calls of Update.
  virtual void FadeBusVolume(int bus, float level, double seconds) = 0;
  virtual void FadeGlobalVolume(float level, double seconds) = 0;
  virtual float BusVolume(int bus) const = 0;
  virtual float GlobalVolume() const = 0;

  // Steps the running fades to the present moment; the caller calls it every few
  // tens of milliseconds.
  virtual void Update() = 0;
};

// The engine over SDL2 and SDL2_mixer. SDL's mixer is one per process: only one of these
// engines may be started at a time.
std::unique_ptr<AudioEngine> MakeSdlAudioEngine();
