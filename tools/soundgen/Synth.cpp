/*
 * Generates sound sample by sample and adds it to a track whose length is fixed at construction.
 * Tones follow an accumulated phase, noise passes through two simple filters, and both are shaped
 * by the same envelope. Noise and random placement advance one generator, so results depend on the
 * seed and the order of calls. Normalising comes last, since sounds added later would be outside
 * its scaling.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double WaveAt(Wave wave, double phase) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(phase);
    case Wave::Triangle:
      return 2.0 / std::numbers::pi * std::asin(std::sin(phase));
    case Wave::Brass: {
      // Harmonic k at 1 / k^1.3.
      constexpr double kWeights[] = {1.0, 0.406, 0.240, 0.165, 0.123, 0.097};
      double sum = 0.0;
      for (int harmonic = 1; harmonic <= 6; ++harmonic) sum += std::sin(harmonic * phase) * kWeights[harmonic - 1];
      // The weights add up to about 2.03, but the harmonics do not peak together, so the result
      // stays below 1.
      return sum / 1.9;
    }
    case Wave::Square:
      return std::tanh(3.0 * std::sin(phase));
  }
  return 0.0;
}

// Attack and decay meet at level 1, and the release multiplies whatever level is left. With
// {0.001, 0.04, 0.03} over 0.1 s, at 0.085 s the decay gives 0.122 and the release halves it to
// 0.061. Attack and release may be zero; decay must not.
double EnvelopeAt(const Envelope& envelope, double t, double length) {
  double level = t < envelope.attack ? t / envelope.attack : std::exp(-(t - envelope.attack) / envelope.decay);
  const double left = length - t;
  if (left < envelope.release) level *= std::max(0.0, left / envelope.release);
  return level;
}

// The factor of a one-pole filter with the cut-off frequency.
double PoleFactor(double hz) {
  return 1.0 - std::exp(-kTwoPi * hz / kSampleRate);
}

}  // namespace

double NoteHz(int midiNote) {
  return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

Track::Track(double seconds, std::uint32_t seed)
    : samples_(static_cast<std::size_t>(seconds * kSampleRate), 0.0f), noise_(seed) {}

double Track::Random() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(noise_);
}

void Track::AddTone(double start, double length, double fromHz, double toHz, float amplitude, Wave wave,
                    Envelope envelope) {
  // The start must not be negative, because it becomes an unsigned index.
  const auto first = static_cast<std::size_t>(start * kSampleRate);
  const auto count = static_cast<std::size_t>(length * kSampleRate);
  double phase = 0.0;
  for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double hz = fromHz * std::pow(toHz / fromHz, t / length);  // glides evenly in pitch
    // Summing the phase keeps the wave continuous while the pitch glides; from 140 to 60 Hz it
    // passes 92 Hz halfway.
    phase += kTwoPi * hz / kSampleRate;
    samples_[first + i] += static_cast<float>(amplitude * WaveAt(wave, phase) * EnvelopeAt(envelope, t, length));
  }
}

void Track::AddNoise(double start, double length, float amplitude, Band band, Envelope envelope) {
  const auto first = static_cast<std::size_t>(start * kSampleRate);
  const auto count = static_cast<std::size_t>(length * kSampleRate);
  // Without a low-pass, factor 1 follows the noise exactly; without a high-pass, factor 0 keeps
  // the subtracted part at zero.
  const double lowFactor = band.lowpass > 0.0 ? PoleFactor(band.lowpass) : 1.0;
  const double highFactor = band.highpass > 0.0 ? PoleFactor(band.highpass) : 0.0;
  std::uniform_real_distribution<double> white(-1.0, 1.0);
  double low = 0.0;
  double rumble = 0.0;
  for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    low += lowFactor * (white(noise_) - low);
    rumble += highFactor * (low - rumble);
    const double t = static_cast<double>(i) / kSampleRate;
    samples_[first + i] += static_cast<float>(amplitude * (low - rumble) * EnvelopeAt(envelope, t, length));
  }
}

void Track::Normalize(float peak) {
  float loudest = 0.0f;
  for (const float sample : samples_) loudest = std::max(loudest, std::abs(sample));
  // A silent track stays silent and avoids a division by zero.
  if (loudest <= 0.0f) return;
  const float gain = peak / loudest;
  for (float& sample : samples_) sample *= gain;
}
