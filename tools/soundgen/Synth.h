#pragma once

#include <cstdint>
#include <random>
#include <vector>

// A small additive synthesiser for the title's sounds: tones and filtered noise bursts
// with simple envelopes, mixed into a mono track.

constexpr int kSampleRate = 44100;

enum class Wave {
  Sine,
  Triangle,  // soft, flute- or fife-like
  Brass,     // the first harmonics falling off: horn-like
  Square,    // rounded square: reedy
};

// Rises linearly over the attack, then falls by e every decay seconds, and fades out over
// the release at the end of the sound so that nothing clicks.
struct Envelope {
  double attack = 0.005;
  double decay = 1e6;
  double release = 0.02;
};

// Which part of the noise is kept, in Hz; 0 keeps everything on that side.
struct Band {
  double lowpass = 0.0;
  double highpass = 0.0;
};

double NoteHz(int midiNote);

class Track {
public:
  // Silence of the length; the seed makes the track's noise the same on every run.
  Track(double seconds, std::uint32_t seed);

  // A tone gliding from one pitch to the other over its length.
  void AddTone(double start, double length, double fromHz, double toHz, float amplitude, Wave wave,
               Envelope envelope);
  void AddNote(double start, double length, int midiNote, float amplitude, Wave wave, Envelope envelope) {
    AddTone(start, length, NoteHz(midiNote), NoteHz(midiNote), amplitude, wave, envelope);
  }
  void AddNoise(double start, double length, float amplitude, Band band, Envelope envelope);
  // Scales the track so that its loudest sample reaches the peak.
  void Normalize(float peak);

  double Seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }
  // A draw in [0, 1) from the track's own generator, for placing sounds at random.
  double Random();
  const std::vector<float>& Samples() const { return samples_; }

private:
  std::vector<float> samples_;
  std::minstd_rand noise_;
};
