#pragma once

#include <vector>

#include "tools/soundgen/Synth.h"

// The pieces the title's sounds are built from: shots, hits, hooves, metal and wood, wind and
// birds, and lines and chords of notes.
namespace soundgen {

struct Note {
  int midi;  // 0 is a rest
  double beats;
};

void Shot(Track& track, double at, float loudness);
void Boom(Track& track, double at, float loudness);
void Thud(Track& track, double at, float loudness);
void Clop(Track& track, double at, float loudness, double hz);
void Clang(Track& track, double at, float loudness, double hz);
void Creak(Track& track, double at, float loudness, double hz);
void Twang(Track& track, double at, float loudness, double hz);
void Whoosh(Track& track, double at, double length, float loudness);
void Splash(Track& track, double at, float loudness);
void Rumble(Track& track, float loudness);
void Wind(Track& track, float loudness);
void Birdsong(Track& track, double at);
double PlayLine(Track& track, double start, double beatSeconds, const std::vector<Note>& notes, float loudness,
                Wave wave, Envelope envelope);
void Chord(Track& track, double at, double length, const std::vector<int>& notes, float loudness, Wave wave);
void DrumRoll(Track& track, double at, double length, float loudness);
void Timpani(Track& track, double at, float loudness);

}  // namespace soundgen
