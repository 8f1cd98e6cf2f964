#pragma once

#include <filesystem>
#include <vector>

// Writes mono samples (-1 to 1, clipped beyond) as a 16-bit PCM WAV file, creating the
// folder when it is missing. Throws std::runtime_error naming the file when it cannot.
void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);
