/*
 * Checks that maps survive being written and read, and that bad files, bad values and failed saves
 * are refused with an exact message and without side effects. Most tests start from
 * EveryFieldGrid, turn it into text with Written, change that text if needed and give it to
 * ReadText, which collects the result, error and warnings. The SubMapTest cases also need real
 * files, because a sub-map names its base map by file name; their fixture points the game home at
 * a temporary folder and puts a base map there. Writer and reader must be given the same key text,
 * since newer versions scramble their rows with it.
 */
#include "kvb/src/Units/mapfile/MapFileReader.h"
#include "kvb/src/Units/mapfile/MapFileWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "common/addons/Auxiliary.h"
#include "common/platform/FileReplacement.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "tests/kvb/src/Units/map/GridExpectations.h"
#include "tests/support/TempFolder.h"

namespace {

using D = HexDirection;
using F = HexsideFeature;
using T = TerrainType;

// Shared by writing, reading and checksums; a test that wants a mismatch brings its own text.
const CharString kKey("Test binding text");

// Style, alignment and colour keep their defaults. The sub-map test that deletes a label with "2 2
// 0 0 0" relies on these being 0.
MapLabel Label(double x, double y, const char* text) {
  MapLabel label;
  label.x = x;
  label.y = y;
  label.text = text;
  return label;
}

// A map that uses every field, terrain, feature and label form.
HexGrid EveryFieldGrid() {
  HexGrid grid;
  grid.Init(7, 5);
  grid.properties.heightBase = -20;
  grid.properties.heightStep = 4;
  grid.properties.artOffsetX = 3;
  grid.properties.artOffsetY = 11;
  grid.properties.alternativeGround = 1;
  grid.properties.compassOrientation = 6;
  grid.properties.originX = 2;
  grid.properties.originY = 1;
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 5; ++y) {
      MapCell& cell = grid.Cell(x, y);
      // x + 7 * y numbers the 35 cells from 0 to 34, so the remainder passes through every terrain
      // code.
      cell.terrain = static_cast<T>((x + 7 * y) % kTerrainTypeCount);
      // Gives each cell its own level, from 0 to 34 at (6, 4), within the 0 to 35 that one digit
      // or letter can stand for.
      cell.level = (x * 5 + y) % 36;
      // x + y runs from 0 to 10, so the variants cover -1 to 9, including the negative one.
      cell.artVariant = (x + y) % 11 - 1;
    }
  }
  for (int index = 0; index < kHexsideFeatureCount; ++index) {
    // Each feature gets a cell of its own, because 5 and 3 have no common factor and there are
    // fewer than 15 features. The sets count down from 63, all six directions, so a block read
    // into the wrong feature shows.
    grid.Cell(index % 5 + 1, index % 3 + 1).features[index] = DirectionSet(63 - index);
  }
  // The levels were set directly in the cells, so the highest one has to be worked out here before
  // the grid can be compared with one that was read.
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 5; ++y) grid.maxLevel = std::max(grid.maxLevel, grid.ElevationLevel(x, y));
  }
  // The second coordinate needs 13 significant digits; written with a stream's usual six it would
  // come back as 5.
  MapLabel styled = Label(0.1, 4.999999999999, "Wend Ford");
  styled.style = 4;
  styled.alignment = 2;
  styled.colour = 1;
  grid.labels.Append(styled);
  // The leading blanks must not be taken for separators after the colour, and the last byte lies
  // outside ASCII.
  grid.labels.Append(Label(6.5, 0, "  leading blanks and caf\xe9"));
  // In a whole map a label without text is an ordinary label; only among the edits of a sub-map
  // does an empty text mean a deletion.
  grid.labels.Append(Label(3, 3, ""));
  return grid;
}

// A refusal is recorded as a test failure but does not stop the caller, which then goes on with
// whatever was written.
std::string Written(const HexGrid& grid) {
  std::ostringstream out;
  std::string error;
  EXPECT_TRUE(WriteMapFile(out, grid, kKey, error)) << error;
  return out.str();
}

// Carries the reader's findings out of ReadText, where the reader and its warning stream end.
struct ReadResult {
  bool ok;
  std::string error;
  std::string warnings;
};

ReadResult ReadText(const std::string& text, HexGrid& grid) {
  std::istringstream in(text);
  std::ostringstream warnings;
  MapReadOptions options;
  options.keyText = kKey;
  options.warnings = &warnings;
  MapFileReader reader(options);
  // The name given here begins each error message, which is why the expected texts below start
  // with "Bad.map".
  const bool ok = reader.Read(in, "Bad.map", grid);
  return {ok, reader.Error(), warnings.str()};
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  // Binary mode keeps "\n" as one byte on Windows too.
  std::ofstream out(path, std::ios::binary);
  out << text;
}

TEST(MapFileTest, EveryFieldRoundTripsForEachVersionAndLevelEncoding) {
  for (int version = 1; version <= kCurrentMapVersion; ++version) {
    for (int encoding : {0, 2}) {
      HexGrid grid = EveryFieldGrid();
      grid.properties.version = version;
      grid.properties.levelEncoding = encoding;
      const std::string text = Written(grid);
      HexGrid back;
      const ReadResult result = ReadText(text, back);
      ASSERT_TRUE(result.ok) << result.error;
      EXPECT_EQ(result.warnings, "");
      ExpectSameGrid(back, grid, kKey);
      // Writing the grid that was read must give the same bytes, so repeated saving does not make
      // a file drift.
      EXPECT_EQ(Written(back), text);
    }
  }
}

// Lines of the written file from the terrain marker on, `count` of them.
std::vector<std::string> TerrainRows(const std::string& text, int count) {
  std::istringstream in(text);
  std::vector<std::string> rows;
  std::string line;
  // The empty body drops the header lines and the marker itself. Without a marker the stream is at
  // its end and the result is empty.
  while (std::getline(in, line) && line != "terrain") {
  }
  while (static_cast<int>(rows.size()) < count && std::getline(in, line)) rows.push_back(line);
  return rows;
}

TEST(MapFileTest, RowsAreScrambledFromVersion3OnAndNeedTheSameKey) {
  HexGrid grid = EveryFieldGrid();
  grid.properties.version = 2;
  const std::vector<std::string> plain = TerrainRows(Written(grid), 5);
  EXPECT_EQ(plain[0], "x wfosb");  // terrain codes 0 to 6
  grid.properties.version = 3;
  const std::string scrambledText = Written(grid);
  const std::vector<std::string> scrambled = TerrainRows(scrambledText, 5);
  ASSERT_EQ(scrambled.size(), 5u);
  EXPECT_NE(scrambled, plain);
  for (const std::string& row : scrambled) {
    // Scrambling keeps each row at one printable character per cell, so the file can still be read
    // line by line and row lengths still be checked.
    EXPECT_EQ(row.size(), 7u);
    for (char c : row) EXPECT_TRUE(c >= ' ' && c <= '~') << static_cast<int>(c);
  }
  std::istringstream in(scrambledText);
  MapReadOptions otherKey;
  otherKey.keyText = "Another title";
  std::ostringstream warnings;
  otherKey.warnings = &warnings;
  MapFileReader reader(otherKey);
  HexGrid back;
  // Both outcomes are right: the wrong key may turn a row into characters that are refused, or
  // into valid ones that describe another map. The two checksums use the same key, so a difference
  // comes from the contents.
  if (reader.Read(in, "Other.map", back)) {
    EXPECT_NE(back.Checksum(kKey), grid.Checksum(kKey));
  }
}

TEST(MapFileTest, ReadsTheDocumentedLayout) {
  // Version 2 keeps the rows readable, so each expectation below can be traced to a character in
  // this text.
  const std::string text =
      "FWN-MAP 2\ncolumns 3\nrows 2\nlegacy-hexsides 0\nlevel-encoding 0\norigin-x 0\norigin-y 0\n"
      "height-base 0\nheight-step 10\nart-offset-x 0\nart-offset-y 0\nalternative-ground 0\ncompass 0\n"
      "terrain\nw f\ntvx\nart\nXX0\n1XX\nlevels\n012\nabc\n"
      "hexsides Path\n!  \n   \nhexsides Road\n   \n   \nhexsides Pike\n   \n   \nhexsides Fence\n   \n   \n"
      "hexsides Stream\n   \n   \nhexsides Creek\n   \n   \nhexsides Hedge\n   \n   \nhexsides Wall\n   \n   \n"
      "hexsides Embank\n   \n  _\nhexsides High\n   \n   \nhexsides Gate\n   \n   \nhexsides Fort\n   \n   \n"
      "hexsides Rail\n   \n   \nlabels\n1.5 0.5 0 1 0 Harl Mill\n";
  HexGrid grid;
  const ReadResult result = ReadText(text, grid);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(grid.properties.version, 2);
  EXPECT_EQ(grid.Terrain(0, 0), T::Water);
  EXPECT_EQ(grid.Terrain(2, 1), T::Blocked);
  EXPECT_EQ(grid.ArtVariant(2, 0), 0);
  // Levels count 0 to 9 and then on through the letters: "a" is 10, so "c" is 12.
  EXPECT_EQ(grid.ElevationLevel(2, 1), 12);
  EXPECT_EQ(grid.maxLevel, 12);
  // A set of hexsides is stored as the character 32 places above its value: a blank is the empty
  // set, "!" (33) is 1 and "_" (95) is 63, all six sides.
  EXPECT_EQ(grid.HexsideFeatures(0, 0, F::Path), DirectionSet(1));
  EXPECT_EQ(grid.HexsideFeatures(2, 1, F::Embank), DirectionSet(63));
  ASSERT_EQ(grid.labels.Count(), 1);
  // The text is the rest of the line after five numbers, so the blank inside it belongs to it.
  EXPECT_STREQ(grid.labels.Head()->value.text.c_str(), "Harl Mill");
}

TEST(MapFileTest, AMalformedFileNamesTheFileLineAndReason) {
  const std::string good = Written(EveryFieldGrid());
  // Line numbers start at 1, as in the error messages. Each line gets its newline back, so only
  // the chosen one differs.
  const auto replaceLine = [&good](int lineNumber, const std::string& with) {
    std::istringstream in(good);
    std::string line;
    std::string result;
    for (int number = 1; std::getline(in, line); ++number) result += (number == lineNumber ? with : line) + "\n";
    return result;
  };
  // Keeps the first lines together with their newlines, so the reader meets the end of the file
  // exactly at a line's end.
  const auto cut = [&good](int lines) {
    std::size_t at = 0;
    for (int i = 0; i < lines; ++i) at = good.find('\n', at) + 1;
    return good.substr(0, at);
  };
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"", "Bad.map, line 0: not a map file: the first line must be \"FWN-MAP <version>\""},
      {"MAP 5\n", "Bad.map, line 1: not a map file: the first line must be \"FWN-MAP <version>\""},
      {"FWN-MAP 6\n", "Bad.map, line 1: map format version 6 is not one of 1 to 5"},
      {"FWN-MAP 5\n", "Bad.map, line 1: the file ends after its first line"},
      {replaceLine(3, "rows 0"), "Bad.map, line 3: rows 0 is outside 1 to 1000"},
      {replaceLine(3, "rows five"), "Bad.map, line 3: \"rows <number>\" expected, found \"rows five\""},
      {replaceLine(13, "compass 8"), "Bad.map, line 13: compass 8 is outside 0 to 7"},
      {replaceLine(14, "terrains"), "Bad.map, line 14: \"terrain\" expected, found \"terrains\""},
      {replaceLine(16, "x"), "Bad.map, line 16: row 1 of the terrain block has 1 characters, 7 expected"},
      {cut(27), "Bad.map, line 27: the levels block ends after 1 of 5 rows"},
      {cut(31), "Bad.map, line 31: the file ends where \"hexsides Path\" was expected"},
      {replaceLine(33, "gar"), "Bad.map, line 33: row 0 of the Path hexside block has 3 characters, 7 expected"},
      {cut(41), "Bad.map, line 41: the Road hexside block ends after 3 of 5 rows"},
      {replaceLine(112, "1 2 x"),
       "Bad.map, line 112: a label line needs x, y, style, alignment and colour before its text"},
  };
  for (const Case& c : cases) {
    // Filled beforehand, so that even a single value stored before the error was found would
    // change the checksum.
    HexGrid grid = EveryFieldGrid();
    const ReadResult result = ReadText(c.text, grid);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(grid.Checksum(kKey), EveryFieldGrid().Checksum(kKey)) << "a failed read keeps the map";
  }
}

TEST(MapFileTest, AnUnknownMapIsRefused) {
  HexGrid grid = EveryFieldGrid();
  const std::string text = Written(grid);
  for (const bool known : {true, false}) {
    std::istringstream in(text);
    MapReadOptions options;
    options.keyText = kKey;
    // An entry is width, height and checksum. Adding 1 to the checksum leaves the size matching,
    // so the refusal must come from the contents. ReadText leaves this list at its default, and
    // there unlisted maps are accepted.
    options.knownMaps = {{7, 5, grid.Checksum(kKey) + (known ? 0 : 1)}};
    MapFileReader reader(options);
    HexGrid back;
    EXPECT_EQ(reader.Read(in, "Known.map", back), known) << reader.Error();
    if (!known) {
      EXPECT_NE(reader.Error().find("is not one of the known maps"), std::string::npos) << reader.Error();
    }
  }
}

TEST(MapFileTest, WriterRefusesValuesTheFormatCannotHold) {
  struct Case {
    void (*spoil)(HexGrid&);
    std::string error;
  };
  // Each value is just outside what its place in the file can hold: encoding 0 has one character
  // for a level, so 40 and -1 have none; 64 needs a seventh direction; a newline inside a label
  // would end its line early.
  const Case cases[] = {
      {[](HexGrid& g) { g.Cell(1, 2).level = 40; }, "hex (1, 2): level 40 cannot be written with level encoding 0"},
      {[](HexGrid& g) { g.Cell(1, 2).level = -1; }, "hex (1, 2): level -1 cannot be written with level encoding 0"},
      {[](HexGrid& g) { g.Cell(0, 1).artVariant = 40; }, "hex (0, 1): art variant 40 has no map character"},
      {[](HexGrid& g) { g.Cell(0, 1).terrain = static_cast<T>(12); }, "hex (0, 1): terrain code 12 is unknown"},
      {[](HexGrid& g) { g.Cell(3, 0).features[4] = DirectionSet(64); }, "hex (3, 0): hexsides Stream holds 64"},
      {[](HexGrid& g) { g.properties.compassOrientation = 9; }, "compass 9 is outside 0 to 7"},
      {[](HexGrid& g) { g.labels.Append(Label(1, 1, "two\nlines")); },
       "label \"two\nlines\" has a position or text that a map file cannot hold"},
  };
  for (const Case& c : cases) {
    // A new grid for each case, so that one spoiled value does not hide the next.
    HexGrid grid = EveryFieldGrid();
    c.spoil(grid);
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(WriteMapFile(out, grid, kKey, error));
    EXPECT_EQ(error, c.error);
    // Labels come last in the file, yet a bad one must leave the output empty too, so nothing may
    // reach the stream before the whole grid has been accepted.
    EXPECT_EQ(out.str(), "");
  }
}

TEST(MapFileTest, SavingReplacesTheFileWholeOrNotAtAll) {
  TempFolder folder;
  const auto path = folder / "Saved.map";
  std::string error;
  ASSERT_TRUE(SaveMapFile(path, EveryFieldGrid(), kKey, error)) << error;
  const std::string first = ReadWholeFile(path);
  HexGrid spoiled = EveryFieldGrid();
  spoiled.Cell(0, 0).level = 99;
  EXPECT_FALSE(SaveMapFile(path, spoiled, kKey, error));
  EXPECT_EQ(ReadWholeFile(path), first);
  // The refused save must not leave a temporary file beside the map either.
  EXPECT_FALSE(std::filesystem::exists(folder / "Saved.map.tmp"));
}

TEST(MapFileWriterTest, ASaveReplacesTheMapTheOneWayEverySaveTakes) {
  namespace fs = std::filesystem;
  TempFolder folder;
  const auto path = folder / "Saved.map";
  std::string error;
  ASSERT_TRUE(SaveMapFile(path, EveryFieldGrid(), kKey, error)) << error;
  const std::string first = ReadWholeFile(path);
  // On POSIX systems a rename may replace a read-only file, since only the folder's permissions
  // count, so the save has to look at this permission itself.
  fs::permissions(path, fs::perms::owner_read);
  HexGrid changed = EveryFieldGrid();
  changed.Cell(0, 0).level = 1;
  EXPECT_FALSE(SaveMapFile(path, changed, kKey, error));
  EXPECT_NE(error.find("read-only; the map file was not replaced"), std::string::npos) << error;
  EXPECT_EQ(ReadWholeFile(path), first);
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  const fs::path killedSave = SavingFileName(path, std::numeric_limits<int>::max());
  // The leftover of a save that was broken off, holding only the start of a map. The unnamed
  // stream closes at the end of this statement, before the next save has to remove the file.
  std::ofstream(killedSave) << "FWN-MAP";
  ASSERT_TRUE(SaveMapFile(path, changed, kKey, error)) << error;
  EXPECT_FALSE(fs::exists(killedSave));
  EXPECT_NE(ReadWholeFile(path), first);
}

// Sub-maps name their base map as a game file of the "Maps" folder under the game home.
class SubMapTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetGameHome(folder.Path().string());
    std::filesystem::create_directory(maps);
    HexGrid base;
    base.Init(12, 10);
    // Differs from the other heights in these tests, so a sub-map that reports 7 must have taken
    // it from its base map.
    base.properties.heightStep = 7;
    // In the cut that starts at (4, 2), this hex becomes (1, 1).
    base.Cell(5, 3).terrain = T::Chateau;
    base.Cell(5, 3).SetFeature(D::Up, F::Wall);
    base.Cell(4, 2).SetFeature(D::UpLeft, F::Hedge);  // faces the cut's left edge afterwards
    // On the same side as the hedge, to show that the edge of a cut treats the two features
    // differently.
    base.Cell(4, 2).SetFeature(D::UpLeft, F::Road);
    // The cut at (4, 2) is 6 by 5: it moves this label to (1.5, 1.5) and the mill to (2, 2), while
    // the label at (1, 1) falls outside it.
    base.labels.Append(Label(5.5, 3.5, "Castle Drey"));
    base.labels.Append(Label(1.0, 1.0, "Cut away"));
    base.labels.Append(Label(6.0, 4.0, "Old Mill"));
    std::string error;
    ASSERT_TRUE(SaveMapFile(maps / "Base.map", base, kKey, error)) << error;
  }

  void TearDown() override { SetGameHome(previousHome); }

  ReadResult ReadSubMap(const std::string& text, HexGrid& grid) { return ReadText(text, grid); }

  // Taken while the fixture is constructed, before SetUp changes the game home, so TearDown can
  // restore it. The path below is built from the folder, which must therefore be declared first.
  const std::string previousHome = GameHome();
  TempFolder folder;
  std::filesystem::path maps = folder / "Maps";
};

TEST_F(SubMapTest, ACutOfABaseMapWithLabelEdits) {
  HexGrid grid;
  // The cut line gives origin 4, 2 and size 6 by 5. The edits after it use the cut's own
  // coordinates: "2 2 0 0 0" has no text and deletes the mill, and the last line adds a label.
  const ReadResult result = ReadSubMap(
      "FWN-MAP 5\nsubmap\nBase.map\n4 2 6 5\n2 2 0 0 0\n1.5 0.5 1 0 2 Bell Tower\n", grid);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(grid.Width(), 6);
  EXPECT_EQ(grid.Height(), 5);
  EXPECT_EQ(grid.properties.originX, 4);
  EXPECT_EQ(grid.properties.originY, 2);
  EXPECT_EQ(grid.properties.heightStep, 7);
  EXPECT_EQ(grid.Terrain(1, 1), T::Chateau);
  EXPECT_TRUE(grid.HexsideFeatures(1, 1, F::Wall).Contains(D::Up));
  // The side that now faces out of the map loses its hedge but keeps its road.
  EXPECT_FALSE(grid.HexsideFeatures(0, 0, F::Hedge).Contains(D::UpLeft));
  EXPECT_TRUE(grid.HexsideFeatures(0, 0, F::Road).Contains(D::UpLeft));
  std::vector<std::string> texts;
  for (const auto* node = grid.labels.Head(); node; node = node->next) texts.push_back(node->value.text.str());
  // The added label comes first because labels are inserted in the order of their texts, not at
  // the end.
  EXPECT_EQ(texts, (std::vector<std::string>{"Bell Tower", "Castle Drey"}));
}

TEST_F(SubMapTest, AWrittenSubMapReadsBackAsTheSameWholeMap) {
  HexGrid grid;
  // Columns 2 to 9 and rows 0 to 7 contain the castle hex, so its terrain, wall and label go
  // through the writer as well, along with an origin that is not 0, 0.
  ASSERT_TRUE(ReadSubMap("FWN-MAP 5\nsubmap\nBase.map\n2 0 8 8\n", grid).ok);
  HexGrid back;
  const ReadResult result = ReadText(Written(grid), back);
  ASSERT_TRUE(result.ok) << result.error;
  ExpectSameGrid(back, grid, kKey);
}

TEST_F(SubMapTest, CyclesMissingBasesAndNamesOutsideTheMapsFolderAreRefused) {
  // Two maps that name each other and one that names itself. They must be reported as cycles, with
  // the chain up to the first repeated name, and not as nesting that is too deep.
  WriteFile(maps / "Loop1.map", "FWN-MAP 5\nsubmap\nLoop2.map\n0 0 4 4\n");
  WriteFile(maps / "Loop2.map", "FWN-MAP 5\nsubmap\nLoop1.map\n0 0 4 4\n");
  WriteFile(maps / "Self.map", "FWN-MAP 5\nsubmap\nSelf.map\n0 0 4 4\n");
  struct Case {
    std::string text;
    std::string errorPart;
  };
  const Case cases[] = {
      {"FWN-MAP 5\nsubmap\nLoop1.map\n0 0 4 4\n", "the sub-maps form a cycle: Bad.map -> Loop1.map -> Loop2.map -> Loop1.map"},
      {"FWN-MAP 5\nsubmap\nSelf.map\n0 0 4 4\n", "the sub-maps form a cycle: Bad.map -> Self.map -> Self.map"},
      {"FWN-MAP 5\nsubmap\nNone.map\n0 0 4 4\n", "Maps/None.map: the map file does not exist"},
      {"FWN-MAP 5\nsubmap\n../Base.map\n0 0 4 4\n", "leaves the game folder through \"..\""},
      {"FWN-MAP 5\nsubmap\n/etc/passwd\n0 0 4 4\n", "is absolute; game files must lie in the game folder"},
      {"FWN-MAP 5\nsubmap\n\n0 0 4 4\n", "Bad.map, line 3: the sub-map names no base map"},
      {"FWN-MAP 5\nsubmap\nBase.map\n0 0 4\n", "Bad.map, line 4: \"<originX> <originY> <width> <height>\" expected"},
      {"FWN-MAP 5\nsubmap\nBase.map\n0 0 0 4\n", "Bad.map, line 4: the cut 0 0 0 4 needs"},
      {"FWN-MAP 5\nsubmap\n", "Bad.map, line 2: the sub-map names no base map"},
      {"FWN-MAP 5\nsubmap\nBase.map\n0 0 4 4\nnot a label\n", "Bad.map, line 5: a label line needs"},
  };
  for (const Case& c : cases) {
    HexGrid grid;
    const ReadResult result = ReadSubMap(c.text, grid);
    EXPECT_FALSE(result.ok);
    // Only a part is compared, because the full message may also contain the file, the line or the
    // rest of the sentence.
    EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
  }
}

// The base map's name is shown once, and a long one is cut.
TEST_F(SubMapTest, AMissingBaseMapIsNamedOnceAndCut) {
  const std::string name = "Long" + std::string(1000000, 'n') + ".map";
  HexGrid grid;
  const ReadResult result = ReadSubMap("FWN-MAP 5\nsubmap\n" + name + "\n0 0 4 4\n", grid);
  EXPECT_FALSE(result.ok);
  EXPECT_LT(result.error.size(), 300u);
  // The first and the last place where the name begins are the same, so it appears once.
  EXPECT_EQ(result.error.find("Long"), result.error.rfind("Long")) << result.error;
  // The cut is made in the middle, so both the start of the name and its ending stay readable.
  EXPECT_THAT(result.error, ::testing::MatchesRegex("Bad.map, line [0-9]+: Maps/Longn+\\.\\.\\.n+\\.map: the map file does not exist"));
}

// Thirty thousand label edits (their time is the label benchmark's): the texts, all
// after the base map's, go last in their order, and each deletion takes its own label.
TEST_F(SubMapTest, ThirtyThousandLabelEditsApplyInTheirOrder) {
  constexpr int kInserts = 20000;
  std::string text = "FWN-MAP 5\nsubmap\nBase.map\n0 0 12 10\n";
  // Clear of the base map's labels.
  const auto place = [](int i) { return std::to_string(20 + i % 100) + " " + std::to_string(i / 100); };
  char name[16];
  for (int i = 0; i < kInserts; ++i) {
    // The leading zeros make the order of the texts the order of the numbers. Twelve characters
    // and the terminator fit the 16 bytes.
    std::snprintf(name, sizeof name, "Place %06d", i);
    text += place(i) + " 0 0 0 " + name + "\n";
  }
  // Lines without text delete by place, style, alignment and colour; they remove the even numbers,
  // 10000 labels.
  for (int i = 0; i < kInserts; i += 2) text += place(i) + " 0 0 0\n";
  HexGrid grid;
  const ReadResult result = ReadSubMap(text, grid);
  ASSERT_TRUE(result.ok) << result.error;
  std::vector<std::string> texts;
  for (const MapLabel& label : grid.labels) texts.push_back(label.text.str());
  ASSERT_EQ(texts.size(), 3u + kInserts / 2);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3),
            (std::vector<std::string>{"Castle Drey", "Cut away", "Old Mill"}));
  for (int i = 1; i < kInserts; i += 2) {
    std::snprintf(name, sizeof name, "Place %06d", i);
    // After the three base labels the odd numbers close up: number 1 is at index 3, number 3 at
    // index 4 and number 19999 at index 10002, the last.
    ASSERT_EQ(texts[static_cast<std::size_t>(3 + i / 2)], name);
  }
}

TEST_F(SubMapTest, ChainsDeeperThanTheLimitAreRefused) {
  for (int depth = 1; depth <= 12; ++depth) {
    // Each file is cut from the one before it, down to the whole map in Base.map.
    const std::string base = depth == 1 ? "Base.map" : "Deep" + std::to_string(depth - 1) + ".map";
    WriteFile(maps / ("Deep" + std::to_string(depth) + ".map"), "FWN-MAP 5\nsubmap\n" + base + "\n0 0 4 4\n");
  }
  HexGrid grid;
  // The text itself and Deep7 to Deep1 make exactly eight sub-maps above the base, which is still
  // allowed; starting from Deep12 makes thirteen.
  EXPECT_TRUE(ReadSubMap("FWN-MAP 5\nsubmap\nDeep7.map\n0 0 4 4\n", grid).ok);
  const ReadResult deep = ReadSubMap("FWN-MAP 5\nsubmap\nDeep12.map\n0 0 4 4\n", grid);
  EXPECT_FALSE(deep.ok);
  EXPECT_NE(deep.error.find("the sub-maps nest deeper than 8 levels"), std::string::npos) << deep.error;
}

}  // namespace
