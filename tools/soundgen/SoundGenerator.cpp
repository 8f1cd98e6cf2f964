// Writes the title's sounds into a game home: the effects, the splash and victory sounds in
// "Media", the march in "Music" and the background sounds in "Background". Every sound is
// synthesised here from tones and noise with fixed seeds, so each build makes the same files.
//
// Usage: fwn_soundgen <game home>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <vector>

#include "tools/soundgen/Synth.h"
#include "tools/soundgen/WavFile.h"

namespace {

// ---- Building blocks -------------------------------------------------------------------

void Shot(Track& track, double at, float loudness) {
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
  track.AddNoise(at, length, loudness, {5000, 900}, {length * 0.4, length * 0.3, length * 0.3});
}

void Splash(Track& track, double at, float loudness) {
  track.AddNoise(at, 0.6, loudness, {4000, 400}, {0.05, 0.25, 0.1});
}

void Rumble(Track& track, float loudness) {
  track.AddNoise(0.0, track.Seconds(), loudness, {250, 30}, {0.2, 1e6, 0.3});
}

// Gusts of wind: long overlapping swells of low noise.
void Wind(Track& track, float loudness) {
  for (double at = -1.0; at < track.Seconds(); at += 1.5) {
    const double start = at < 0.0 ? 0.0 : at;
    track.AddNoise(start, 3.5, loudness * static_cast<float>(0.5 + track.Random()), {600, 80}, {1.2, 1.5, 1.0});
  }
}

void Birdsong(Track& track, double at) {
  const double pitch = 2600 + 900 * track.Random();
  const int chirps = 2 + static_cast<int>(3 * track.Random());
  for (int chirp = 0; chirp < chirps; ++chirp) {
    track.AddTone(at + 0.11 * chirp, 0.07, pitch, pitch * 1.3, 0.25f, Wave::Sine, {0.005, 0.04, 0.02});
  }
}

struct Note {
  int midi;  // 0 is a rest
  double beats;
};

// Plays the notes one after another from the start time; returns the time after the last.
double PlayLine(Track& track, double start, double beatSeconds, const std::vector<Note>& notes, float loudness,
                Wave wave, Envelope envelope) {
  double at = start;
  for (const Note& note : notes) {
    if (note.midi != 0) track.AddNote(at, note.beats * beatSeconds * 0.95, note.midi, loudness, wave, envelope);
    at += note.beats * beatSeconds;
  }
  return at;
}

void Chord(Track& track, double at, double length, const std::vector<int>& notes, float loudness, Wave wave) {
  for (const int note : notes) track.AddNote(at, length, note, loudness, wave, {0.04, 1e6, 0.4});
}

void DrumRoll(Track& track, double at, double length, float loudness) {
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

constexpr Envelope kHorn{0.03, 2.0, 0.08};

// ---- Effects ---------------------------------------------------------------------------

void InfantryVolley(Track& track) {
  for (int shot = 0; shot < 7; ++shot) Shot(track, 0.02 + 0.5 * track.Random(), 0.5f + 0.5f * track.Random());
}

void SkirmishShots(Track& track) {
  Shot(track, 0.02, 1.0f);
  Shot(track, 0.45, 0.8f);
}

void CannonShot(Track& track) {
  Boom(track, 0.01, 1.0f);
}

void InfantryImpact(Track& track) {
  for (int hit = 0; hit < 5; ++hit) Thud(track, 0.5 * track.Random(), 0.4f + 0.6f * track.Random());
}

void SkirmishImpact(Track& track) {
  Thud(track, 0.01, 1.0f);
}

void ShellBurst(Track& track) {
  track.AddNoise(0.0, 1.6, 1.0f, {1500, 60}, {0.002, 0.3, 0.3});
  track.AddTone(0.0, 1.2, 70, 30, 0.6f, Wave::Sine, {0.002, 0.3, 0.2});
  for (int debris = 0; debris < 8; ++debris) Clop(track, 0.25 + 1.2 * track.Random(), 0.15f, 900 + 600 * track.Random());
}

void BowVolley(Track& track) {
  const int bows = 5 + static_cast<int>(4 * track.Random());
  for (int bow = 0; bow < bows; ++bow) {
    Twang(track, 0.02 + 0.6 * track.Random(), 0.4f + 0.4f * static_cast<float>(track.Random()), 180 + 120 * track.Random());
  }
}

// Arrows coming down: light hits on earth, wood and shields.
void ArrowStrikes(Track& track) {
  for (int arrow = 0; arrow < 12; ++arrow) {
    const double at = 0.9 * track.Random();
    Thud(track, at, 0.2f + 0.3f * static_cast<float>(track.Random()));
    if (track.Random() < 0.4) Clop(track, at, 0.2f, 1400 + 800 * track.Random());
  }
}

void CrossbowShot(Track& track) {
  Clop(track, 0.01, 1.0f, 1100);
  Thud(track, 0.01, 0.6f);
  Whoosh(track, 0.03, 0.35, 0.5f);
}

void BoltStrike(Track& track) {
  Thud(track, 0.01, 0.9f);
  Clang(track, 0.02, 0.25f, 620);
}

void ThrowingVolley(Track& track) {
  for (int missile = 0; missile < 5; ++missile) Whoosh(track, 0.05 + 0.5 * track.Random(), 0.4, 0.5f);
}

void ThrownStrikes(Track& track) {
  for (int hit = 0; hit < 5; ++hit) Thud(track, 0.1 + 0.6 * track.Random(), 0.4f + 0.5f * static_cast<float>(track.Random()));
}

// A throwing engine: the arm creaks back, swings with a thump, and the stone flies off.
void EngineThrow(Track& track) {
  Creak(track, 0.0, 0.12f, 150);
  Creak(track, 0.25, 0.1f, 140);
  track.AddTone(0.6, 0.4, 90, 50, 1.0f, Wave::Sine, {0.003, 0.12, 0.1});
  track.AddNoise(0.6, 0.3, 0.8f, {700, 60}, {0.003, 0.08, 0.1});
  Whoosh(track, 0.65, 1.0, 0.5f);
}

// A stone landing: a heavy crash and falling rubble.
void StoneImpact(Track& track) {
  Boom(track, 0.01, 0.8f);
  for (int rubble = 0; rubble < 10; ++rubble) Clop(track, 0.2 + 1.0 * track.Random(), 0.2f, 500 + 500 * track.Random());
}

void InfantryMelee(Track& track) {
  track.AddNoise(0.0, track.Seconds(), 0.15f, {1200, 200}, {0.1, 1e6, 0.3});
  for (int strike = 0; strike < 6; ++strike) Clang(track, 1.3 * track.Random(), 0.5f, 480 + 280 * track.Random());
}

void CavalryMelee(Track& track) {
  for (double cycle = 0.0; cycle < 1.7; cycle += 0.36) {
    for (int hoof = 0; hoof < 3; ++hoof) Thud(track, cycle + 0.08 * hoof, 0.5f);
  }
  for (int strike = 0; strike < 4; ++strike) Clang(track, 1.4 * track.Random(), 0.6f, 520 + 300 * track.Random());
}

void SiegeMelee(Track& track) {
  for (const double at : {0.0, 0.8, 1.6}) {
    track.AddTone(at, 0.7, 70, 40, 1.0f, Wave::Sine, {0.003, 0.2, 0.1});
    track.AddNoise(at, 0.6, 1.0f, {300, 30}, {0.003, 0.15, 0.1});
    Creak(track, at + 0.35, 0.1f, 180);
  }
}

// ---- Movement ---------------------------------------------------------------------------

void MarchingSteps(Track& track) {
  for (int step = 0; step < 8; ++step) Thud(track, 0.05 + 0.27 * step, step % 2 == 0 ? 0.8f : 0.6f);
}

void SkirmishSteps(Track& track) {
  for (int step = 0; step < 10; ++step) Thud(track, 0.02 + 0.15 * step + 0.03 * track.Random(), 0.5f);
}

// Steps of a column with gear rattling at every other step.
void ColumnSteps(Track& track) {
  for (int step = 0; step < 9; ++step) {
    const double at = 0.04 + 0.24 * step + 0.02 * track.Random();
    Thud(track, at, step % 2 == 0 ? 0.7f : 0.55f);
    if (step % 2 == 1) Clop(track, at + 0.03, 0.15f, 1800 + 400 * track.Random());
  }
}

void Canter(Track& track) {
  for (double cycle = 0.02; cycle < 1.9; cycle += 0.5) {
    Clop(track, cycle, 0.8f, 400);
    Clop(track, cycle + 0.12, 0.7f, 450);
    Clop(track, cycle + 0.22, 0.85f, 380);
  }
}

void Gallop(Track& track) {
  for (double cycle = 0.02; cycle < 1.8; cycle += 0.36) {
    Clop(track, cycle, 0.8f, 380);
    Clop(track, cycle + 0.08, 0.7f, 420);
    Clop(track, cycle + 0.16, 0.9f, 360);
  }
}

void Trot(Track& track) {
  for (double pair = 0.02; pair < 1.4; pair += 0.4) {
    Clop(track, pair, 0.8f, 700);
    Clop(track, pair + 0.14, 0.7f, 880);
  }
}

void Guns(Track& track) {
  Rumble(track, 0.6f);
  for (double at = 0.2; at < 2.0; at += 0.6) Creak(track, at, 0.08f, 200);
  for (double at = 0.1; at < 2.2; at += 0.45) Clop(track, at, 0.4f, 400);
}

void Wagon(Track& track) {
  Rumble(track, 0.5f);
  for (double at = 0.3; at < 2.0; at += 0.5) Creak(track, at, 0.08f, 320);
  for (double pair = 0.05; pair < 2.2; pair += 0.4) {
    Clop(track, pair, 0.5f, 700);
    Clop(track, pair + 0.14, 0.4f, 880);
  }
}

void Ship(Track& track) {
  track.AddNoise(0.0, 1.6, 0.8f, {1500, 200}, {0.8, 0.5, 0.3});
  track.AddNoise(1.3, 1.7, 0.7f, {1500, 200}, {0.8, 0.5, 0.3});
  Creak(track, 0.6, 0.05f, 110);
  Creak(track, 2.0, 0.05f, 105);
}

void Oars(Track& track) {
  for (double at = 0.05; at < 2.0; at += 0.8) {
    Creak(track, at, 0.06f, 300);
    Splash(track, at + 0.25, 0.8f);
  }
}

// ---- Fanfares ---------------------------------------------------------------------------

void Cover(Track& track) {
  const double end = PlayLine(track, 0.05, 0.22, {{60, 1}, {64, 1}, {67, 1}, {72, 1}}, 0.5f, Wave::Brass, kHorn);
  Chord(track, end, 2.6, {60, 64, 67, 72}, 0.3f, Wave::Brass);
  DrumRoll(track, end, 2.0, 0.3f);
  Timpani(track, end, 0.6f);
  Timpani(track, end + 2.1, 0.8f);
}

// A rising call on the horns that ends on a held chord over a drum roll.
void VictoryFanfare(Track& track, const std::vector<Note>& call, const std::vector<int>& chord) {
  const double end = PlayLine(track, 0.05, 0.2, call, 0.5f, Wave::Brass, kHorn);
  Chord(track, end, 2.4, chord, 0.25f, Wave::Brass);
  DrumRoll(track, end - 0.6, 0.6, 0.3f);
  Timpani(track, end, 0.7f);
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
  Chord(track, end, 2.0, {45, 57, 64}, 0.3f, Wave::Triangle);
  Timpani(track, end, 0.4f);
}

// ---- Music ------------------------------------------------------------------------------

// A march in C major: a fife plays the tune, then the horns take it up an octave lower.
void March(Track& track) {
  constexpr double kBeat = 60.0 / 112.0;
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
  const std::vector<HalfBar> harmony = {c, c, c, g, c, c, g, c, c, c, g, g, c, g, c, c};

  const double tuneLength = 32 * kBeat;
  PlayLine(track, 0.0, kBeat, tune, 0.35f, Wave::Triangle, {0.02, 0.8, 0.05});
  PlayLine(track, tuneLength, kBeat, tune, 0.12f, Wave::Triangle, {0.02, 0.8, 0.05});
  std::vector<Note> lower = tune;
  for (Note& note : lower) note.midi = note.midi == 0 ? 0 : note.midi - 12;
  PlayLine(track, tuneLength, kBeat, lower, 0.35f, Wave::Brass, {0.03, 1.0, 0.05});

  for (int half = 0; half < 32; ++half) {
    const HalfBar& chord = harmony[half % harmony.size()];
    const double at = half * 2 * kBeat;
    track.AddNote(at, kBeat * 0.9, chord.bass, 0.35f, Wave::Brass, {0.01, 0.4, 0.05});
    track.AddNote(at + kBeat, kBeat * 0.9, chord.bass + 7, 0.3f, Wave::Brass, {0.01, 0.4, 0.05});
    Chord(track, at, 2 * kBeat, chord.tones, 0.06f, Wave::Sine);
  }
  for (int bar = 0; bar < 16; ++bar) {
    const double at = bar * 4 * kBeat;
    for (const double beat : {0.0, 2.0}) track.AddTone(at + beat * kBeat, 0.25, 80, 45, 0.5f, Wave::Sine, {0.002, 0.08, 0.05});
    for (const double beat : {1.0, 3.0}) track.AddNoise(at + beat * kBeat, 0.12, 0.35f, {6000, 800}, {0.001, 0.05, 0.03});
    if (bar % 4 == 3) DrumRoll(track, at + 3 * kBeat, kBeat, 0.3f);
  }
  const double ending = 64 * kBeat;
  Chord(track, ending, 2 * kBeat, {48, 60, 64, 67, 72}, 0.18f, Wave::Brass);
  Timpani(track, ending, 0.6f);
}

// ---- Background sounds ------------------------------------------------------------------

void Field(Track& track) {
  Wind(track, 0.3f);
  for (double at = 1.0; at < track.Seconds() - 2.0; at += 1.5 + 3.0 * track.Random()) Birdsong(track, at);
}

void Camp(Track& track) {
  Wind(track, 0.15f);
  track.AddNoise(0.0, track.Seconds(), 0.2f, {200, 20}, {1.0, 1e6, 1.0});
  for (double at = 0.2; at < track.Seconds() - 0.2; at += 0.25 * track.Random()) {
    track.AddNoise(at, 0.012, 0.25f * static_cast<float>(track.Random()), {0, 2000}, {0.001, 0.004, 0.005});
  }
  for (double at = 2.0; at < track.Seconds() - 1.0; at += 4.0) Thud(track, at, 0.2f);
}

// ---- Catalogue --------------------------------------------------------------------------

struct Sound {
  const char* file;  // below the game home
  double seconds;
  void (*compose)(Track&);
  float peak;
};

// Effects follow the names "home/Data/sounds.dat" gives: "<class>weapon<n>",
// "<class>explosion<n>", "<i|c>melee<n>" and "<class>Movement<n>" for every variant of its
// counts, the fallback classes 'I', 'S' and 'A' of weapons without a class of their own,
// and "Nmelee0" for the battering ram's weapon type. Variants of one recipe differ by their
// seeds.
const Sound kSounds[] = {
    {"Media/Iweapon0.wav", 1.6, InfantryVolley, 0.85f},
    {"Media/Sweapon0.wav", 1.0, SkirmishShots, 0.85f},
    {"Media/Aweapon0.wav", 2.2, CannonShot, 0.9f},
    {"Media/Aweapon1.wav", 2.0, EngineThrow, 0.85f},
    {"Media/Bweapon0.wav", 1.2, BowVolley, 0.8f},
    {"Media/Bweapon1.wav", 1.2, BowVolley, 0.8f},
    {"Media/Xweapon0.wav", 0.8, CrossbowShot, 0.8f},
    {"Media/Tweapon0.wav", 1.0, ThrowingVolley, 0.7f},
    {"Media/Iexplosion0.wav", 1.0, InfantryImpact, 0.7f},
    {"Media/Sexplosion0.wav", 0.5, SkirmishImpact, 0.6f},
    {"Media/Aexplosion0.wav", 2.0, ShellBurst, 0.85f},
    {"Media/Aexplosion1.wav", 1.8, StoneImpact, 0.85f},
    {"Media/Bexplosion0.wav", 1.2, ArrowStrikes, 0.6f},
    {"Media/Bexplosion1.wav", 1.2, ArrowStrikes, 0.6f},
    {"Media/Xexplosion0.wav", 0.8, BoltStrike, 0.6f},
    {"Media/Texplosion0.wav", 1.0, ThrownStrikes, 0.6f},
    {"Media/imelee0.wav", 1.8, InfantryMelee, 0.8f},
    {"Media/imelee1.wav", 1.8, InfantryMelee, 0.8f},
    {"Media/cmelee0.wav", 2.0, CavalryMelee, 0.8f},
    {"Media/cmelee1.wav", 2.0, CavalryMelee, 0.8f},
    {"Media/Nmelee0.wav", 2.5, SiegeMelee, 0.85f},
    {"Media/IMovement0.wav", 2.2, MarchingSteps, 0.6f},
    {"Media/IMovement1.wav", 2.3, ColumnSteps, 0.6f},
    {"Media/SMovement0.wav", 1.6, SkirmishSteps, 0.5f},
    {"Media/CMovement0.wav", 2.0, Gallop, 0.6f},
    {"Media/CMovement1.wav", 2.2, Canter, 0.6f},
    {"Media/LMovement0.wav", 1.6, Trot, 0.5f},
    {"Media/AMovement0.wav", 2.4, Guns, 0.6f},
    {"Media/UMovement0.wav", 2.4, Wagon, 0.6f},
    {"Media/GMovement0.wav", 3.0, Ship, 0.6f},
    {"Media/BMovement0.wav", 2.4, Oars, 0.6f},
    {"Media/cover.wav", 4.2, Cover, 0.8f},
    {"Media/avictory.wav", 4.6, SideAVictory, 0.8f},
    {"Media/bvictory.wav", 4.6, SideBVictory, 0.8f},
    {"Media/draw.wav", 4.4, Draw, 0.7f},
    {"Music/Ferrowen March.wav", 38.5, March, 0.7f},
    {"Background/Field.wav", 22.0, Field, 0.5f},
    {"Background/Camp.wav", 22.0, Camp, 0.5f},
};

// The same seed for a file on every run, and a different one for each file.
std::uint32_t SeedOf(const char* file) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char* letter = file; *letter; ++letter) hash = (hash ^ static_cast<unsigned char>(*letter)) * 16777619u;
  return hash;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <game home>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path home = argv[1];
  try {
    for (const Sound& sound : kSounds) {
      Track track(sound.seconds, SeedOf(sound.file));
      sound.compose(track);
      track.Normalize(sound.peak);
      WriteWav(home / sound.file, track.Samples(), kSampleRate);
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", argv[0], failure.what());
    return 1;
  }
  return 0;
}
