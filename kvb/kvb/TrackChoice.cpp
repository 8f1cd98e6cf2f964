/*
 * Lists the tracks of a folder and picks the next one at random, avoiding an immediate repeat
 * where it can; SoundPlayer calls the two in turn whenever it needs a new track.
 */
#include "kvb/kvb/TrackChoice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "common/addons/Auxiliary.h"
#include "common/addons/RandomTieBreaker.h"

namespace {

bool HasWavExtension(const std::string& name) {
  constexpr std::string_view kExtension = ".wav";
  // Refuses a file named just ".wav" and keeps the subtraction below inside the string.
  if (name.size() <= kExtension.size()) return false;
  return std::equal(kExtension.begin(), kExtension.end(), name.end() - static_cast<std::ptrdiff_t>(kExtension.size()),
                    [](char wanted, char found) { return wanted == std::tolower(static_cast<unsigned char>(found)); });
}

}  // namespace

std::vector<std::string> ListTracks(const std::string& folder) {
  std::vector<std::string> tracks;
  const std::optional<std::string> located = LocateFile(folder);
  if (!located) return tracks;
  std::error_code error;
  // The error code forms do not throw for a folder that cannot be read; the list just ends with
  // what was found so far.
  for (auto entry = std::filesystem::directory_iterator(*located, error);
       !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    std::error_code typeError;
    if (entry->is_regular_file(typeError) && HasWavExtension(name)) tracks.push_back(name);
  }
  std::sort(tracks.begin(), tracks.end());
  return tracks;
}

std::string ChooseNextTrack(const std::vector<std::string>& tracks, const std::string& last, Random& random) {
  std::string chosen;
  RandomTieBreaker tieBreaker(&random);
  for (const std::string& track : tracks) {
    // The last track is ruled out before the tie breaker is asked: with a, b and c and b as the
    // last, only a and c take part.
    if (track != last && tieBreaker.TakeTie()) chosen = track;
  }
  // A track no longer in the folder is not asked for again: it would only fail.
  if (chosen.empty() && std::find(tracks.begin(), tracks.end(), last) != tracks.end()) chosen = last;
  return chosen;
}
