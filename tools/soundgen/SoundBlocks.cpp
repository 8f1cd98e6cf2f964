/*
 * Mixes tones and filtered noise into the caller's track, at times counted in seconds from its
 * start. Overlapping sounds add up, so the sum may pass 1 until the track is normalised. Noise and
 * random draws come from one generator inside the track, so adding, removing or reordering calls
 * that use it changes what later ones produce.
 */
#include "tools/soundgen/SoundBlocks.h"

#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

// ---- Building blocks -------------------------------------------------------------------

void Shot(Track& track, double at, float loudness) {
  // The band is low-pass then high-pass, so this keeps roughly 200 to 3500 Hz; the last braces are
  // attack, decay and release in seconds.
  track.AddNoise(at, 0.35, loudness, {3500, 200}, {0.001, 0.05, 0.05});
  track.AddTone(at, 0.25, 140, 60, loudness * 0.6f, Wave::Sine, {0.002, 0.06, 0.05});
}

void Boom(Track& track, double at, float loudness) {
  track.AddTone(at, 1.6, 95, 35, loudness, Wave::Sine, {0.004, 0.35, 0.2});
  track.AddNoise(at, 1.8, loudness * 1.5f, {600, 30}, {0.003, 0.4, 0.3});
  track.AddNoise(at, 0.15, loudness * 0.6f, {5000, 500}, {0.001, 0.03, 0.05});
}

void Thud(Track& track, double at, float loudness) {
  track.AddNoise(at, 0.12, loudness, {400, 40}, {0.003, 0.03, 0.03});
  track.AddTone(at, 0.1, 110, 70, loudness * 0.5f, Wave::Sine, {0.002, 0.03, 0.03});
}

void Clop(Track& track, double at, float loudness, double hz) {
  track.AddTone(at, 0.08, hz, hz * 0.9, loudness, Wave::Sine, {0.001, 0.015, 0.02});
  track.AddNoise(at, 0.05, loudness * 0.5f, {3000, 800}, {0.001, 0.01, 0.02});
}

// Struck metal: partials that are not whole multiples of the lowest.
void Clang(Track& track, double at, float loudness, double hz) {
  constexpr double kPartials[] = {1.0, 2.38, 3.57, 5.03};
  for (const double partial : kPartials) {
    // Higher partials are quieter and die sooner: 2.38 gets 0.42 of the loudness and a decay of
    // 0.063 s instead of 0.15 s.
    track.AddTone(at, 0.6, hz * partial, hz * partial * 0.995, loudness / static_cast<float>(partial), Wave::Sine,
                  {0.001, 0.15 / partial, 0.05});
  }
  track.AddNoise(at, 0.05, loudness * 0.4f, {0, 2000}, {0.001, 0.01, 0.02});
}

void Creak(Track& track, double at, float loudness, double hz) {
  track.AddTone(at, 0.3, hz, hz * 0.85, loudness, Wave::Square, {0.05, 0.2, 0.08});
}

// A bowstring let go: a short plucked tone and the rush of the arrow.
void Twang(Track& track, double at, float loudness, double hz) {
  track.AddTone(at, 0.18, hz, hz * 0.96, loudness, Wave::Triangle, {0.001, 0.05, 0.03});
  track.AddNoise(at + 0.02, 0.5, loudness * 0.35f, {7000, 1500}, {0.08, 0.15, 0.1});
}

// Something thrown or shot passing by: a swell of high noise.
void Whoosh(Track& track, double at, double length, float loudness) {
  // The envelope scales with the length: over 1 s it peaks at 0.4 s, has decayed to 37% at 0.7 s,
  // and then the release takes it to zero.
  track.AddNoise(at, length, loudness, {5000, 900}, {length * 0.4, length * 0.3, length * 0.3});
}

void Splash(Track& track, double at, float loudness) {
  track.AddNoise(at, 0.6, loudness, {4000, 400}, {0.05, 0.25, 0.1});
}

void Rumble(Track& track, float loudness) {
  // A decay of 1e6 s holds the level practically flat between the fades.
  track.AddNoise(0.0, track.Seconds(), loudness, {250, 30}, {0.2, 1e6, 0.3});
}

// Gusts of wind: long overlapping swells of low noise.
void Wind(Track& track, float loudness) {
  // Starting before zero puts an extra gust at the very beginning; its start is clamped because a
  // negative time cannot become a sample index.
  for (double at = -1.0; at < track.Seconds(); at += 1.5) {
    const double start = at < 0.0 ? 0.0 : at;
    track.AddNoise(start, 3.5, loudness * static_cast<float>(0.5 + track.Random()), {600, 80}, {1.2, 1.5, 1.0});
  }
}

void Birdsong(Track& track, double at) {
  const double pitch = 2600 + 900 * track.Random();
  // The draw is below 1, so this gives 2, 3 or 4 chirps; 0.5 gives 3.
  const int chirps = 2 + static_cast<int>(3 * track.Random());
  for (int chirp = 0; chirp < chirps; ++chirp) {
    track.AddTone(at + 0.11 * chirp, 0.07, pitch, pitch * 1.3, 0.25f, Wave::Sine, {0.005, 0.04, 0.02});
  }
}

// Plays the notes one after another from the start time; returns the time after the last.
double PlayLine(Track& track, double start, double beatSeconds, const std::vector<Note>& notes, float loudness,
                Wave wave, Envelope envelope) {
  double at = start;
  for (const Note& note : notes) {
    // A rest is silent but still takes its time below. Notes sound for 95% of their slot, which
    // separates repeated pitches: 2 beats of 0.2 s sound for 0.38 s of 0.4 s.
    if (note.midi != 0) track.AddNote(at, note.beats * beatSeconds * 0.95, note.midi, loudness, wave, envelope);
    at += note.beats * beatSeconds;
  }
  return at;
}

void Chord(Track& track, double at, double length, const std::vector<int>& notes, float loudness, Wave wave) {
  for (const int note : notes) track.AddNote(at, length, note, loudness, wave, {0.04, 1e6, 0.4});
}

void DrumRoll(Track& track, double at, double length, float loudness) {
  // A length of 2.0 s gives 33 hits, the last 1.92 s in at 0.98 of the loudness. Below 0.06 s
  // there are no hits, so the division by hits is not reached.
  const int hits = static_cast<int>(length / 0.06);
  for (int hit = 0; hit < hits; ++hit) {
    const auto swell = static_cast<float>(0.4 + 0.6 * hit / hits);
    track.AddNoise(at + hit * 0.06, 0.1, loudness * swell, {6000, 800}, {0.001, 0.04, 0.03});
  }
}

void Timpani(Track& track, double at, float loudness) {
  track.AddTone(at, 1.2, 66, 64, loudness, Wave::Sine, {0.003, 0.4, 0.2});
  track.AddNoise(at, 0.08, loudness * 0.3f, {800, 60}, {0.001, 0.02, 0.03});
}

}  // namespace soundgen
