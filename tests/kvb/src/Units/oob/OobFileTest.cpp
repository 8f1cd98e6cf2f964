/*
 * Pins down the order-of-battle text format by reading texts into the fixture's oob, inspecting
 * the resulting tree and writing it out again. Many tests compare the written text with their
 * input, which holds reader and writer to the same format; others check the error message or what
 * a failed read leaves behind. A new read replaces the tree, so whatever is needed from the
 * earlier one is captured first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/UnitItem.h"
#include "tests/kvb/src/Units/oob/OobTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using OobFileTest = FerrowenTitleTest;

// A one-brigade file around the given child lines (each already indented).
std::string BrigadeWith(const std::string& children) {
  return "3\nFerrowen B Tarrow Brigade\n\tBegin\n" + children + "\tEnd\n";
}

// The casts are unchecked: the first top-level item must be an organisation with at least one
// child. The reference belongs to the current tree and must not be used after another read.
const Item& FirstChild(const OrderOfBattle& oob) {
  const auto& brigade = static_cast<const CompoundItem&>(*oob.Items().Head()->value);
  return *brigade.Children().Head()->value;
}

TEST_F(OobFileTest, DataFilesWriteBackAsReadAndReadBackToTheSameTree) {
  for (const char* name : {"TarrowFord.oob", "Veldmark.oob"}) {
    SCOPED_TRACE(name);
    const std::string original = ReadWholeFile(OobDataFile(name));
    ASSERT_TRUE(oob.ReadFile(OobDataFile(name), error)) << error;
    // Tree and text are both captured before the second read refills the same oob. Comparing the
    // trees as well as the texts would show a value that the writer puts out but the reader takes
    // in differently.
    const std::string tree = DescribeTree(oob);
    const std::string written = WrittenText();
    EXPECT_EQ(written, original);

    ASSERT_TRUE(ReadText(written)) << error;
    EXPECT_EQ(DescribeTree(oob), tree);
    EXPECT_EQ(WrittenText(), written);
  }
}

TEST_F(OobFileTest, LayoutMeansNothingToTheReader) {
  const std::string tidy = BrigadeWith("\tL 20 3 12 8 Colonel Vane\n\tU 540 -3 G 2 0 1 0 3 6 2 1 Vane's Guard\n");
  ASSERT_TRUE(ReadText(tidy)) << error;
  const std::string tree = DescribeTree(oob);

  // Line breaks fall between the nation and its tag and between the numbers of one item, while
  // Begin shares a line with the leader. Only names depend on the line end, and the carriage
  // return is not part of them, or the tree and the written text would differ from the tidy ones.
  const std::string untidy =
      "3 the rest of the first line is ignored\r\n"
      "   Ferrowen\r\n  B Tarrow Brigade\r\n"
      "Begin L\t20\r\n  3 12\r\n 8 Colonel Vane\r\n"
      "          U 540 -3\r\nG 2 0 1 0 3 6 2 1 Vane's Guard\r\nEnd\r\n";
  ASSERT_TRUE(ReadText(untidy)) << error;
  EXPECT_EQ(DescribeTree(oob), tree);
  EXPECT_EQ(WrittenText(), tidy);
}

TEST_F(OobFileTest, MalformedFilesNameTheFileTheLineAndTheReason) {
  struct Case {
    const char* what;
    std::string text;
    const char* message;  // after "<path>, "
  };
  // A missing End is reported at the line where the organisation starts, not at the end of the
  // file. With an inner End missing, the one End present closes the brigade, so the division is
  // the one left open. An organisation tag alone on its line takes the next line as its name:
  // "\tBegin" becomes the name, and the reader then meets "L" where Begin should stand.
  const Case cases[] = {
      {"empty file", "", "line 1: the first line must start with the file version"},
      {"unknown unit letter", BrigadeWith("\tL 20 3 12 8 Colonel Vane\n\tU 500 2 Q 1 0 1 0 3 6 2 0 Foot\n"),
       "line 5: unknown unit type letter \"Q\""},
      {"missing End", "3\nFerrowen B Tarrow Brigade\n\tBegin\n\tL 20 3 12 8 Colonel Vane\n",
       "line 2: organisation \"Tarrow Brigade\" has no \"End\""},
      {"missing End of an inner organisation",
       "3\nFerrowen D Division\n\tBegin\n\tB Brigade\n\t\tBegin\n\t\tL 20 3 12 8 Vane\n\tEnd\n",
       "line 2: organisation \"Division\" has no \"End\""},
      {"division indented into a brigade", BrigadeWith("\tD Division\n\t\tBegin\n\t\tEnd\n"),
       "line 4: a \"D\" item cannot stand inside organisation \"Tarrow Brigade\" (\"B\")"},
      {"organisation tag alone on its line", "3\nFerrowen B\n\tBegin\n\tL 20 3 12 8 Vane\n\tEnd\n",
       "line 4: expected \"Begin\" after organisation \"\tBegin\", found \"L\""},
      {"Begin in lower case", "3\nFerrowen B Tarrow\n\tbegin\n\tEnd\n",
       "line 3: expected \"Begin\" after organisation \"Tarrow\", found \"begin\""},
      {"top-level line without a nation", "3\nB Tarrow\n\tBegin\n\tEnd\n", "line 2: expected a nation, found \"B\""},
      {"misspelt nation of a child", BrigadeWith("\tFerowen L 20 3 12 8 Vane\n"),
       "line 4: expected a nation or an item tag inside organisation \"Tarrow Brigade\", found \"Ferowen\""},
      {"unknown tag after a nation", BrigadeWith("\tCaldmoor Q 20 3 12 8 Vane\n"),
       "line 4: expected an item tag inside organisation \"Tarrow Brigade\", found \"Q\""},
      {"leader line one number short", BrigadeWith("\tL 20 3 12 Colonel Vane\n"),
       "line 4: a number of the leader line is missing or malformed"},
      {"nation at the end of the file", "3\nFerrowen", "line 2: nation \"Ferrowen\" without an item"},
      {"ability mask of -1", BrigadeWith("\tU 540 3 I 9 0 1 0 3 6 2 -1 Tarrow Spearmen\n"),
       "line 4: a number of the unit line is missing or malformed"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto path = folder / "Broken.oob";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // ReadFile opens it. Each case overwrites the file of the one before.
    std::ofstream(path) << c.text;
    // Cleared so that a message left by the previous case cannot satisfy the comparison.
    error = "";
    EXPECT_FALSE(oob.ReadFile(path, error));
    EXPECT_EQ(error, (path.string() + ", " + c.message).c_str());
  }
}

TEST_F(OobFileTest, AFailedReadKeepsTheItemsBeforeTheFault) {
  EXPECT_FALSE(ReadText("3\nFerrowen S 30 0 4 1 Depot\nFerrowen B Tarrow\n\tBegin\n\tL 1 2 3 4 Vane\n\tU 1 2 Q\n"));
  // The depot was complete before the fault and stays. The brigade is dropped whole, although its
  // leader had been read. ASSERT guards the next line, which needs an item at the head.
  ASSERT_EQ(oob.Items().Count(), 1);
  EXPECT_EQ(oob.Items().Head()->value->Name(), "Depot");
}

TEST_F(OobFileTest, AMissingFileIsReported) {
  TempFolder folder;
  EXPECT_FALSE(oob.ReadFile(folder / "Nowhere.oob", error));
  EXPECT_EQ(error, ("Could not open file: " + (folder / "Nowhere.oob").string()).c_str());
}

TEST_F(OobFileTest, VersionLineAloneGivesAnEmptyOrderOfBattle) {
  ASSERT_TRUE(ReadText("4\n")) << error;
  // Version 4 is kept and written back, whereas a version 2 file is written as version 3.
  EXPECT_EQ(oob.FileVersion(), 4);
  EXPECT_TRUE(oob.Items().IsEmpty());
  EXPECT_EQ(WrittenText(), "4\n");
}

TEST_F(OobFileTest, ReadingReplacesTheTree) {
  ASSERT_TRUE(oob.ReadFile(OobDataFile("Veldmark.oob"), error)) << error;
  ASSERT_TRUE(ReadText(BrigadeWith("")));
  EXPECT_EQ(oob.Items().Count(), 1);
  // The nations seen and the supply lookup must follow the new tree, not only the item list. The
  // second text names Ferrowen alone and holds no supply item.
  EXPECT_FALSE(oob.NationSeen(kMarcherLeague));
  EXPECT_EQ(oob.SupplyOf(kFerrowen), nullptr);
}

// Every type letter reads into its arm and flags and is written back as itself,
// including the letters whose flags another letter nearly shares.
TEST_F(OobFileTest, EveryTypeLetterIsWrittenBackAsRead) {
  struct Case {
    char letter;
    int arm;
    const char* flags;  // light, irregular, guard, two-rank, four-rank, skirmisher, engineer, dragoon,
                        // emplaced, open order, civilian
  };
  const Case cases[] = {
      {'I', 0, "..........."}, {'G', 0, "..G........"}, {'F', 0, "..GT.....O."}, {'E', 0, "..G.F......"},
      {'T', 0, "...T.....O."}, {'N', 0, "...T......."}, {'Y', 0, "....F......"}, {'V', 0, "L.........."},
      {'U', 0, "L..T.....O."}, {'X', 0, "L...F......"}, {'M', 0, ".I........."}, {'R', 0, ".I.T......."},
      {'O', 0, ".I.T.....O."}, {'Z', 0, ".I..F......"}, {'S', 0, ".....S....."}, {'P', 0, "......P...."},
      {'W', 0, ".I.T......C"}, {'A', 1, "..........."}, {'B', 1, "L.........."}, {'J', 1, "........E.."},
      {'C', 3, "..........."}, {'H', 2, "..........."}, {'L', 2, "L.........."}, {'K', 2, "LI........."},
      {'D', 2, ".......D.O."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    const std::string line = std::string("\tU 500 2 ") + c.letter + " 1 0 1 0 3 6 2 0 Foot\n";
    ASSERT_TRUE(ReadText(BrigadeWith(line))) << error;
    const Item& unit = FirstChild(oob);
    std::string flags;
    // Marks and set run in the same order as the flags comment in Case, so a new flag needs the
    // same place in all three and a higher loop bound. The marks are not type letters: letter F
    // gives "..GT.....O.", meaning guard, two-rank and open order.
    const char* marks = "LIGTFSPDEOC";
    const bool set[] = {unit.IsLight(),    unit.IsIrregular(), unit.IsGuard(),    unit.IsTwoRankLine(),
                        unit.IsFourRankLine(), unit.IsSkirmisher(), unit.IsEngineer(), unit.IsDragoon(),
                        unit.IsEmplaced(), unit.CanOpenOrder(), unit.IsCivilian()};
    for (int i = 0; i < 11; ++i) flags += set[i] ? marks[i] : '.';
    EXPECT_EQ(unit.Arm(), c.arm);
    EXPECT_EQ(flags, c.flags);
    // The writer has to find the letter again from arm and flags. I, A, C and H have no flags and
    // differ only by arm; T and N share an arm and differ only by open order.
    EXPECT_EQ(WrittenText(), BrigadeWith(line));
  }
}

TEST_F(OobFileTest, NegativeRatingIsABonusAndIsWrittenNegative) {
  const std::string text = BrigadeWith("\tU 600 -3 F 12 0 5 0 3 6 2 1 Grenadiers\n");
  ASSERT_TRUE(ReadText(text)) << error;
  // The file's -3 is held as a magnitude of 3 plus a bonus flag, and the writer puts the sign
  // back.
  EXPECT_EQ(FirstChild(oob).Rating(), 3);
  EXPECT_TRUE(FirstChild(oob).HasRatingBonus());
  EXPECT_EQ(WrittenText(), text);
}

TEST_F(OobFileTest, RatingWithoutAPositiveFormIsRefused) {
  // This value fits a 32-bit int, but its positive form, 2147483648, does not, so the reader must
  // refuse it instead of negating it.
  EXPECT_FALSE(ReadText(BrigadeWith("\tU 600 -2147483648 F 12 0 5 0 3 6 2 1 Grenadiers\n")));
  EXPECT_EQ(error, "line 4: the unit's rating is out of range");
}

TEST_F(OobFileTest, OldFilesGiveWeaponsAsLettersAndAreWrittenWithNumbers) {
  ASSERT_TRUE(ReadText("2\nFerrowen B Tarrow\n\tBegin\n\tU 500 2 I C 0 1 0 3 6 2 0 Foot\n"
                       "\tG 1 150 2 A 6 8 0 40 Heron\n\tEnd\n"))
      << error;
  // Weapon letters count from A as 1, so C becomes 3 and the ship's A becomes 1.
  EXPECT_EQ(FirstChild(oob).WeaponId(), 3);
  EXPECT_EQ(WrittenText(), "3\nFerrowen B Tarrow\n\tBegin\n\tU 500 2 I 3 0 1 0 3 6 2 0 Foot\n"
                           "\tG 1 150 2 1 6 8 0 40 Heron\n\tEnd\n");
}

TEST_F(OobFileTest, AChildNamingItsNationMixesThatSide) {
  ASSERT_TRUE(ReadText(BrigadeWith("\tL 20 3 12 8 Vane\n\tDunrake U 500 2 I 1 0 1 0 3 6 2 0 Hired Foot\n")));
  const auto& brigade = static_cast<const CompoundItem&>(*oob.Items().Head()->value);
  // At counts children from 1, while sides are numbered from 0. The leader names no nation and so
  // takes the brigade's.
  EXPECT_EQ(brigade.Children().At(2)->value->Nation(), kDunrake);
  EXPECT_EQ(brigade.Children().At(1)->value->Nation(), kFerrowen);
  EXPECT_FALSE(oob.SideMixedNations(0));
  EXPECT_TRUE(oob.SideMixedNations(1));
  EXPECT_TRUE(oob.NationSeen(kDunrake));
  EXPECT_FALSE(oob.NationSeen(kCaldmoor));
  // Written back, the unit keeps its own nation.
  ASSERT_TRUE(ReadText(WrittenText())) << error;
  // The tree is walked again from oob because the brigade reference belongs to the tree that the
  // last read replaced.
  EXPECT_EQ(static_cast<const CompoundItem&>(*oob.Items().Head()->value).Children().At(2)->value->Nation(),
            kDunrake);
}

TEST_F(OobFileTest, TopLevelItemsOfAnyKindKeepTheirNation) {
  const std::string text = "3\nCaldmoor S 80 0 3 3 Depot\nDunrake U 500 2 I 1 0 1 0 3 6 2 0 Foot\n";
  ASSERT_TRUE(ReadText(text)) << error;
  EXPECT_EQ(WrittenText(), text);
}

TEST_F(OobFileTest, BlockAbilityOfInfantryIsTurnedOverInTheVariantsThatSayItTheOtherWay) {
  struct Case {
    int variant;
    const char* letter;
    unsigned fileMask;
    bool canBlock;
  };
  // In variants 2 and 3 the infantry cases turn the file's bit over: mask 0 means the unit can
  // block, and mask 1 in variant 3 means it cannot. Cavalry in variant 3, and infantry in variants
  // 0 and 4, take the bit as it stands.
  for (const Case& c : {Case{3, "I", 0, true}, Case{3, "I", 1, false}, Case{2, "G", 0, true},
                        Case{3, "H", 0, false}, Case{4, "I", 0, false}, Case{0, "I", 1, true}}) {
    SCOPED_TRACE(std::string(c.letter) + " in variant " + std::to_string(c.variant));
    // Set before the read and left alone until after the write, so that both work under the same
    // variant and the turned bit comes out as it went in.
    UseTitleValues(c.variant, 3);
    const std::string text =
        BrigadeWith(std::string("\tU 500 2 ") + c.letter + " 1 0 1 0 3 6 2 " + std::to_string(c.fileMask) + " Foot\n");
    ASSERT_TRUE(ReadText(text)) << error;
    EXPECT_EQ(FirstChild(oob).HasAbility(kAbilityCanBlock), c.canBlock);
    EXPECT_EQ(WrittenText(), text) << "the file's own mask is written back";
  }
}

TEST_F(OobFileTest, ShipsFireAndMoveWhateverTheFileSays) {
  ASSERT_TRUE(ReadText(BrigadeWith("\tH 2 80 2 9 8 6 0 41 Orrin Gunboats\n"))) << error;
  const Item& ship = FirstChild(oob);
  EXPECT_EQ(ship.Kind(), ItemKind::ShallowShip);
  EXPECT_EQ(ship.ShipCount(), 2);
  EXPECT_TRUE(ship.HasAbility(kAbilityFireAndMove));
  EXPECT_FALSE(ship.HasAbility(kAbilityCanBlock | kAbilityAllRoundFire));
}

TEST_F(OobFileTest, NamesAreTheRestOfTheLine) {
  // One blank after the last number is the separator; further blanks, also at the end, belong to
  // the name. The second leader has only the separator, which gives an empty name, and the writer
  // still puts that blank out.
  const std::string text = BrigadeWith("\tL 20 3 12 8  Two  blanks kept \n\tL 20 3 12 8 \n");
  ASSERT_TRUE(ReadText(text)) << error;
  const auto& brigade = static_cast<const CompoundItem&>(*oob.Items().Head()->value);
  EXPECT_EQ(brigade.Children().At(1)->value->Name(), " Two  blanks kept ");
  EXPECT_EQ(brigade.Children().At(2)->value->Name(), "");
  EXPECT_EQ(WrittenText(), text);
}

}  // namespace
