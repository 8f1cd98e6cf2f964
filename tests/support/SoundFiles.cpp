/*
 * Prepares sound for tests without a sound card or stored recordings.
 */
#include "tests/support/SoundFiles.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "tools/soundgen/WavFile.h"

void UseSilentAudioDriver() {
  // The 1 replaces a value already set; SDL reads the variable when its audio starts, so call this
  // earlier.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

std::filesystem::path WriteToneFile(const std::filesystem::path& path, double seconds) {
  constexpr int kRate = 22050;
  // The cast drops a fraction of a sample: 0.5 seconds gives 11025.
  std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = 0.2f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * i / kRate));
  }
  WriteWav(path, samples, kRate);
  return path;
}
