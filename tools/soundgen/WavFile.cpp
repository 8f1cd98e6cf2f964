/*
 * Writes the header and then the samples in one pass, so the data size is computed before anything
 * is written. Errors in creating the folder are ignored, because opening the file then fails and
 * reports the path.
 */
#include "tools/soundgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// WAV fields are little-endian.
void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  // Lowest byte first: 44100 is 0xAC44 and goes out as 44 AC 00 00.
  for (int byte = 0; byte < bytes; ++byte) out.put(static_cast<char>((value >> (8 * byte)) & 0xFF));
}

}  // namespace

void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate) {
  constexpr int kBytesPerSample = 2;
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error(path.string() + ": cannot be created");

  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 is the rest of the 44-byte header.
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);  // size of the format block
  PutLittleEndian(out, 1, 2);   // PCM
  PutLittleEndian(out, 1, 2);   // mono
  PutLittleEndian(out, static_cast<std::uint32_t>(sampleRate), 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(sampleRate * kBytesPerSample), 4);  // bytes per second
  PutLittleEndian(out, kBytesPerSample, 2);                                           // bytes per frame
  PutLittleEndian(out, 8 * kBytesPerSample, 2);                                       // bits per sample
  out.write("data", 4);
  PutLittleEndian(out, dataBytes, 4);
  for (const float sample : samples) {
    // Clamping first keeps the result within -32767 to 32767, so the narrowing cannot overflow.
    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    PutLittleEndian(out, static_cast<std::uint16_t>(value), 2);
  }
  // Flushing pushes buffered bytes out, so a late write error shows in the check below.
  out.flush();
  if (!out) throw std::runtime_error(path.string() + ": could not be written");
}
