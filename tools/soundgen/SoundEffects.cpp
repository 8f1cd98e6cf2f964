/*
 * Composes battle and movement sounds by placing the shared blocks, and some tones and noise of
 * its own, on a track's timeline. Volleys and debris scatter a set number of hits with random
 * draws, while steps, hooves and oars follow regular cycles. The functions keep no state of their
 * own; the track's seed decides the scatter. Start times are chosen to suit the track lengths in
 * the generator's table, and whatever runs past the end is dropped, so timings and lengths must be
 * changed together.
 */
#include "tools/soundgen/SoundBlocks.h"
#include "tools/soundgen/SoundRecipes.h"
#include "tools/soundgen/Synth.h"

namespace soundgen {

// ---- Effects ---------------------------------------------------------------------------

void InfantryVolley(Track& track) {
  // Starts fall between 0.02 and 0.52 s, so the shots overlap into one ragged volley.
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
  // The clops begin 0.25 s in, after the burst's peak, and start before 1.45 s, so they end while
  // its noise is still fading.
  for (int debris = 0; debris < 8; ++debris) Clop(track, 0.25 + 1.2 * track.Random(), 0.15f, 900 + 600 * track.Random());
}

void BowVolley(Track& track) {
  // The count is drawn once, from 5 to 8, so two tracks with different seeds can differ in the
  // number of bows as well as in timing.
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
    // About two arrows in five also get a clop at the same moment as their thud. Its pitch is
    // drawn only then, so the outcome also shifts the random sequence for later arrows.
    if (track.Random() < 0.4) Clop(track, at, 0.2f, 1400 + 800 * track.Random());
  }
}

void CrossbowShot(Track& track) {
  // The clop and thud coincide to form one release; the whoosh starts 0.02 s later.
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
  // The two creaks overlap slightly and the second ends at 0.55 s, just before the swing at 0.6 s.
  // Moving the swing means moving the whoosh too.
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
  // A quiet bed of noise held for the whole track fills the gaps between the strikes.
  track.AddNoise(0.0, track.Seconds(), 0.15f, {1200, 200}, {0.1, 1e6, 0.3});
  for (int strike = 0; strike < 6; ++strike) Clang(track, 1.3 * track.Random(), 0.5f, 480 + 280 * track.Random());
}

void CavalryMelee(Track& track) {
  // Cycles start at 0, 0.36, 0.72, 1.08 and 1.44 s, with three thuds in each; the last thud starts
  // at 1.6 s.
  for (double cycle = 0.0; cycle < 1.7; cycle += 0.36) {
    for (int hoof = 0; hoof < 3; ++hoof) Thud(track, cycle + 0.08 * hoof, 0.5f);
  }
  for (int strike = 0; strike < 4; ++strike) Clang(track, 1.4 * track.Random(), 0.6f, 520 + 300 * track.Random());
}

void SiegeMelee(Track& track) {
  // Blows are 0.8 s apart and their tone lasts 0.7 s, so one has died away before the next. The
  // creak falls within the tail of its blow.
  for (const double at : {0.0, 0.8, 1.6}) {
    track.AddTone(at, 0.7, 70, 40, 1.0f, Wave::Sine, {0.003, 0.2, 0.1});
    track.AddNoise(at, 0.6, 1.0f, {300, 30}, {0.003, 0.15, 0.1});
    Creak(track, at + 0.35, 0.1f, 180);
  }
}

// ---- Movement ---------------------------------------------------------------------------

void MarchingSteps(Track& track) {
  // Even steps are louder, which gives the left-right accent of a march.
  for (int step = 0; step < 8; ++step) Thud(track, 0.05 + 0.27 * step, step % 2 == 0 ? 0.8f : 0.6f);
}

void SkirmishSteps(Track& track) {
  for (int step = 0; step < 10; ++step) Thud(track, 0.02 + 0.15 * step + 0.03 * track.Random(), 0.5f);
}

// Steps of a column with gear rattling at every other step.
void ColumnSteps(Track& track) {
  for (int step = 0; step < 9; ++step) {
    // Up to 0.02 s of jitter keeps the column from sounding mechanical; the rattle below uses the
    // same time, so it stays tied to its step.
    const double at = 0.04 + 0.24 * step + 0.02 * track.Random();
    Thud(track, at, step % 2 == 0 ? 0.7f : 0.55f);
    if (step % 2 == 1) Clop(track, at + 0.03, 0.15f, 1800 + 400 * track.Random());
  }
}

void Canter(Track& track) {
  // Beats at 0, 0.12 and 0.22 s leave a pause of 0.28 s before the next cycle, which makes the
  // three-beat gait audible.
  for (double cycle = 0.02; cycle < 1.9; cycle += 0.5) {
    Clop(track, cycle, 0.8f, 400);
    Clop(track, cycle + 0.12, 0.7f, 450);
    Clop(track, cycle + 0.22, 0.85f, 380);
  }
}

void Gallop(Track& track) {
  // The same three-beat pattern as the canter, but evenly spaced by 0.08 s and with a shorter
  // pause of 0.2 s.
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
  // Creaks come every 0.6 s and clops every 0.45 s, so the two drift against each other and repeat
  // their pattern only after 1.8 s.
  for (double at = 0.2; at < 2.0; at += 0.6) Creak(track, at, 0.08f, 200);
  for (double at = 0.1; at < 2.2; at += 0.45) Clop(track, at, 0.4f, 400);
}

void Wagon(Track& track) {
  Rumble(track, 0.5f);
  for (double at = 0.3; at < 2.0; at += 0.5) Creak(track, at, 0.08f, 320);
  // Uses the pitches and 0.14 s gap of the trot, but more softly over the rumble.
  for (double pair = 0.05; pair < 2.2; pair += 0.4) {
    Clop(track, pair, 0.5f, 700);
    Clop(track, pair + 0.14, 0.4f, 880);
  }
}

void Ship(Track& track) {
  // The second swell starts at 1.3 s, just as the first begins its 0.3 s release, so they cross
  // over without a gap. It ends at 3.0 s.
  track.AddNoise(0.0, 1.6, 0.8f, {1500, 200}, {0.8, 0.5, 0.3});
  track.AddNoise(1.3, 1.7, 0.7f, {1500, 200}, {0.8, 0.5, 0.3});
  Creak(track, 0.6, 0.05f, 110);
  Creak(track, 2.0, 0.05f, 105);
}

void Oars(Track& track) {
  // The splash starts 0.05 s before the creak ends, linking the two halves of a stroke.
  for (double at = 0.05; at < 2.0; at += 0.8) {
    Creak(track, at, 0.06f, 300);
    Splash(track, at + 0.25, 0.8f);
  }
}

}  // namespace soundgen
