/*
 * Composes fanfares, a march and two ambient backgrounds from note lines, chords, drums and wind.
 * Notes are MIDI numbers with lengths in beats. The fanfares play a line first and use the end
 * time it returns to place the closing chord and drums, so changing the line moves them along. The
 * march instead lays its parts on a fixed beat grid, which holds only while tune and harmony keep
 * their lengths.
 */
#include <vector>

#include "tools/soundgen/SoundBlocks.h"
#include "tools/soundgen/SoundRecipes.h"
#include "tools/soundgen/Synth.h"

namespace soundgen {

// ---- Fanfares ---------------------------------------------------------------------------

namespace {

constexpr Envelope kHorn{0.03, 2.0, 0.08};

// A rising call on the horns that ends on a held chord over a drum roll.
void VictoryFanfare(Track& track, const std::vector<Note>& call, const std::vector<int>& chord) {
  const double end = PlayLine(track, 0.05, 0.2, call, 0.5f, Wave::Brass, kHorn);
  Chord(track, end, 2.4, chord, 0.25f, Wave::Brass);
  // The roll swells over the last 0.6 s of the call into the chord, so the call must last at least
  // 0.55 s to keep this start from going negative. Both calls have 7 beats: they end at 1.45 s and
  // the roll starts at 0.85 s.
  DrumRoll(track, end - 0.6, 0.6, 0.3f);
  Timpani(track, end, 0.7f);
}

}  // namespace

void Cover(Track& track) {
  const double end = PlayLine(track, 0.05, 0.22, {{60, 1}, {64, 1}, {67, 1}, {72, 1}}, 0.5f, Wave::Brass, kHorn);
  Chord(track, end, 2.6, {60, 64, 67, 72}, 0.3f, Wave::Brass);
  DrumRoll(track, end, 2.0, 0.3f);
  Timpani(track, end, 0.6f);
  // The roll's last hit has faded by about 2.02 s after the chord starts, so this louder stroke
  // stands alone.
  Timpani(track, end + 2.1, 0.8f);
}

void SideAVictory(Track& track) {
  VictoryFanfare(track, {{67, 1}, {72, 1}, {76, 1}, {79, 2}, {76, 1}, {79, 1}}, {48, 60, 64, 67, 72, 79});
}

void SideBVictory(Track& track) {
  VictoryFanfare(track, {{62, 1}, {66, 1}, {69, 1}, {74, 2}, {69, 0.5}, {74, 0.5}, {78, 1}}, {50, 62, 66, 69, 74, 78});
}

void Draw(Track& track) {
  const double end = PlayLine(track, 0.05, 0.45, {{57, 1}, {60, 1}, {64, 1.5}, {62, 0.5}, {60, 1}}, 0.45f,
                              Wave::Triangle, kHorn);
  // Two As and an E, without a third, leave the ending neither major nor minor.
  Chord(track, end, 2.0, {45, 57, 64}, 0.3f, Wave::Triangle);
  Timpani(track, end, 0.4f);
}

// ---- Music ------------------------------------------------------------------------------

// A march in C major: a fife plays the tune, then the horns take it up an octave lower.
void March(Track& track) {
  constexpr double kBeat = 60.0 / 112.0;
  // The lengths must add up to 32 beats, because the repeat starts at a fixed time and not where
  // this line ends. The final rest completes the count.
  const std::vector<Note> tune = {
      {67, 1}, {72, 1}, {72, .5}, {74, .5}, {76, 1},  {76, 1}, {74, .5}, {72, .5}, {74, 2},
      {76, 1}, {77, 1}, {79, 1},  {76, 1},  {74, 1},  {71, 1}, {72, 2},  {76, 1},  {76, .5},
      {77, .5}, {79, 1}, {76, 1}, {77, 1},  {74, 1},  {67, 2}, {72, 1},  {76, 1},  {74, 1},
      {71, 1}, {72, 3}, {0, 1}};
  // One chord every half bar: bass note and the tones above it.
  struct HalfBar {
    int bass;
    std::vector<int> tones;
  };
  const HalfBar c{48, {60, 64, 67}};
  const HalfBar g{43, {59, 62, 67}};
  // Sixteen half bars cover the 32 beats of the tune; the loop below wraps around to reuse them
  // for the repeat.
  const std::vector<HalfBar> harmony = {c, c, c, g, c, c, g, c, c, c, g, g, c, g, c, c};

  const double tuneLength = 32 * kBeat;
  PlayLine(track, 0.0, kBeat, tune, 0.35f, Wave::Triangle, {0.02, 0.8, 0.05});
  // On the repeat the fife stays on softly above the horns.
  PlayLine(track, tuneLength, kBeat, tune, 0.12f, Wave::Triangle, {0.02, 0.8, 0.05});
  std::vector<Note> lower = tune;
  // A rest must stay 0; lowered by 12 it would be played as a note.
  for (Note& note : lower) note.midi = note.midi == 0 ? 0 : note.midi - 12;
  PlayLine(track, tuneLength, kBeat, lower, 0.35f, Wave::Brass, {0.03, 1.0, 0.05});

  for (int half = 0; half < 32; ++half) {
    const HalfBar& chord = harmony[half % harmony.size()];
    const double at = half * 2 * kBeat;
    track.AddNote(at, kBeat * 0.9, chord.bass, 0.35f, Wave::Brass, {0.01, 0.4, 0.05});
    // Seven semitones up is the fifth, so the bass alternates root and fifth: 48 then 55.
    track.AddNote(at + kBeat, kBeat * 0.9, chord.bass + 7, 0.3f, Wave::Brass, {0.01, 0.4, 0.05});
    Chord(track, at, 2 * kBeat, chord.tones, 0.06f, Wave::Sine);
  }
  for (int bar = 0; bar < 16; ++bar) {
    const double at = bar * 4 * kBeat;
    for (const double beat : {0.0, 2.0}) track.AddTone(at + beat * kBeat, 0.25, 80, 45, 0.5f, Wave::Sine, {0.002, 0.08, 0.05});
    for (const double beat : {1.0, 3.0}) track.AddNoise(at + beat * kBeat, 0.12, 0.35f, {6000, 800}, {0.001, 0.05, 0.03});
    // A roll fills the last beat of every fourth bar; the one in bar 15 leads straight into the
    // ending at beat 64.
    if (bar % 4 == 3) DrumRoll(track, at + 3 * kBeat, kBeat, 0.3f);
  }
  const double ending = 64 * kBeat;
  Chord(track, ending, 2 * kBeat, {48, 60, 64, 67, 72}, 0.18f, Wave::Brass);
  Timpani(track, ending, 0.6f);
}

// ---- Background sounds ------------------------------------------------------------------

void Field(Track& track) {
  Wind(track, 0.3f);
  // Songs start 1.5 to 4.5 s apart. Four chirps take 0.4 s, so stopping 2 s early lets the last
  // song finish.
  for (double at = 1.0; at < track.Seconds() - 2.0; at += 1.5 + 3.0 * track.Random()) Birdsong(track, at);
}

void Camp(Track& track) {
  Wind(track, 0.15f);
  track.AddNoise(0.0, track.Seconds(), 0.2f, {200, 20}, {1.0, 1e6, 1.0});
  // Crackles are up to 0.25 s apart, 0.125 s on average, with a new gap drawn after each, so they
  // cluster irregularly like a fire.
  for (double at = 0.2; at < track.Seconds() - 0.2; at += 0.25 * track.Random()) {
    track.AddNoise(at, 0.012, 0.25f * static_cast<float>(track.Random()), {0, 2000}, {0.001, 0.004, 0.005});
  }
  for (double at = 2.0; at < track.Seconds() - 1.0; at += 4.0) Thud(track, at, 0.2f);
}

}  // namespace soundgen
