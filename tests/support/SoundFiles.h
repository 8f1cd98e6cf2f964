#pragma once

#include <filesystem>

// Makes SDL play through its silent driver, which keeps time like a real sound card.
void UseSilentAudioDriver();

// Writes a quiet sine tone of the length as a WAV file and returns its path.
std::filesystem::path WriteToneFile(const std::filesystem::path& path, double seconds);
