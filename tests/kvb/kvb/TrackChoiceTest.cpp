/*
 * Checks the two steps of picking a track: ListTracks turns a folder into a list of file names,
 * and ChooseNextTrack draws one from such a list, given the last one chosen.
 */
#include "kvb/kvb/TrackChoice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "common/addons/RandomSC.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(TrackChoiceTest, TracksAreTheWaveFilesOfTheFolderWhateverTheCaseOfTheirExtension) {
  const TempFolder folder;
  // Only the first three belong in the list; the others lack either a final .wav extension or a
  // name before it.
  for (const char* name : {"march.wav", "Camp.WAV", "Field.Wav", "notes.txt", "wav", ".wav", "song.wav.txt"}) {
    std::ofstream(folder / name) << "RIFF";
  }
  std::filesystem::create_directory(folder / "old.wav");
  EXPECT_THAT(ListTracks(folder.Path().string()), ElementsAre("Camp.WAV", "Field.Wav", "march.wav"));
  EXPECT_THAT(ListTracks((folder / "missing").string()), IsEmpty());
}

TEST(TrackChoiceTest, TheNextTrackIsNeverTheLastWhileThereIsAnother) {
  const std::vector<std::string> tracks = {"A.wav", "B.wav", "C.wav", "D.wav"};
  RandomSC random(20261214);
  std::map<std::string, int> chosen;
  std::string last;
  // 400 draws over four tracks average 100 each, and the bounds below leave 40 on either side. The
  // fixed seed gives the same draws each run.
  for (int choice = 0; choice < 400; ++choice) {
    const std::string next = ChooseNextTrack(tracks, last, random);
    ASSERT_NE(next, last) << "choice " << choice;
    ++chosen[next];
    last = next;
  }
  // Each is chosen about a quarter of the time.
  ASSERT_EQ(chosen.size(), tracks.size());
  for (const auto& [track, count] : chosen) {
    EXPECT_GT(count, 60) << track;
    EXPECT_LT(count, 140) << track;
  }
}

TEST(TrackChoiceTest, ASingleTrackRepeatsAndNoTracksGiveNone) {
  RandomSC random(1);
  EXPECT_EQ(ChooseNextTrack({"A.wav"}, "", random), "A.wav");
  EXPECT_EQ(ChooseNextTrack({"A.wav"}, "A.wav", random), "A.wav");
  EXPECT_EQ(ChooseNextTrack({}, "", random), "");
  EXPECT_EQ(ChooseNextTrack({}, "A.wav", random), "");
  // Leaving out the last of two tracks leaves one, so the seed does not matter.
  EXPECT_EQ(ChooseNextTrack({"A.wav", "B.wav"}, "A.wav", random), "B.wav");
}

}  // namespace
