#pragma once

#include <string>
#include <vector>

class Random;

// The tracks of a music or background folder: the names of its regular files that end in
// ".wav" in any letter case (a folder copied from a system that ignores case may hold
// "MARCH.WAV"), in byte order so that a seeded choice is the same on every run. None when
// the folder is missing.
std::vector<std::string> ListTracks(const std::string& folder);

// The track to play after the last one: one of those that differ from it, each equally
// likely; the last one again when it is the only track of the folder; none when there are
// no tracks, even when the last one had been playing.
std::string ChooseNextTrack(const std::vector<std::string>& tracks, const std::string& last, Random& random);
