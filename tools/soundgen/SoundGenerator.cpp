// Writes the title's sounds into a game home: the effects, the splash and victory sounds in
// "Media", the march in "Music" and the background sounds in "Background". Every sound is
// synthesised here from tones and noise with fixed seeds, so each build makes the same files.
//
// Usage: fwn_soundgen <game home>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/soundgen/SoundRecipes.h"
#include "tools/soundgen/Synth.h"
#include "tools/soundgen/WavFile.h"

namespace soundgen {
namespace {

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
}  // namespace soundgen

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <game home>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path home = argv[1];
  try {
    for (const soundgen::Sound& sound : soundgen::kSounds) {
      Track track(sound.seconds, soundgen::SeedOf(sound.file));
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
