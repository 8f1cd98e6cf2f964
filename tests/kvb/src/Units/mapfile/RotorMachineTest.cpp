#include "kvb/src/Units/mapfile/RotorMachine.h"

#include <gtest/gtest.h>

#include <string>

#include "common/addons/Random.h"
#include "common/addons/RandomSC.h"
#include "kvb/src/Units/mapfile/MapFieldDecoder.h"

namespace {

// Returns the same value on every draw, and counts the draws.
class FixedRandom : public Random {
public:
  explicit FixedRandom(double value) : value_(value) {}
  double Next() override {
    ++draws;
    return value_;
  }
  int draws = 0;

private:
  double value_;
};

std::string Printable() {
  std::string all;
  for (char c = ' '; c <= '~'; ++c) all += c;
  return all;
}

std::string Process(RotorMachine& machine, const std::string& row) {
  std::string out;
  for (const char c : row) out += machine.StepAndEncode(c);
  return out;
}

TEST(RotorMachineTest, AnUnwiredMachinePassesEveryCharacterUnchanged) {
  const RotorMachine machine(2);
  for (const char c : Printable()) EXPECT_EQ(machine.Encode(c), c);
}

// A draw of 0 is below every 1/k, so each choice takes the last unused symbol; a draw of
// 0.99 is below 1/1 only, so each takes the first.
TEST(RotorMachineTest, WiringDrawsInTheDocumentedOrder) {
  FixedRandom last(0.0);
  RotorMachine reversed(2);
  reversed.Wire(last);
  // Per rotor: position, turnover, then one draw per unused symbol (95 + 94 + ... + 1);
  // the reflector pairs 0 with 94, 1 with 93, ... (48 choices over 95, 93, ..., 1 symbols).
  EXPECT_EQ(last.draws, 2 * (2 + 95 * 96 / 2) + 48 * 48);
  for (int r = 0; r < 2; ++r) {
    const Rotor& rotor = reversed.RotorAt(r);
    EXPECT_EQ(rotor.position, ' ');
    EXPECT_EQ(rotor.turnover, ' ');
    EXPECT_EQ(rotor.forward[0], '~');
    EXPECT_EQ(rotor.forward[94], ' ');
    EXPECT_EQ(rotor.inverse['~' - 32], ' ');
  }
  EXPECT_EQ(reversed.Reflector().forward[0], '~');
  EXPECT_EQ(reversed.Reflector().forward[94], ' ');
  EXPECT_EQ(reversed.Reflector().forward[47], 'O');  // the middle symbol pairs with itself
  EXPECT_EQ(reversed.Encode(' '), '~');

  FixedRandom first(0.99);
  RotorMachine identity(2);
  identity.Wire(first);
  EXPECT_EQ(identity.RotorAt(0).position, '~');
  EXPECT_EQ(identity.RotorAt(0).turnover, '~');
  for (const char c : Printable()) EXPECT_EQ(identity.Encode(c), c);
}

// Worked by hand for the reversed wiring: after one step rotor 0 stands at '!'.
TEST(RotorMachineTest, StepAndEncodeShiftsThroughTheRotorPositions) {
  FixedRandom last(0.0);
  RotorMachine writer(2);
  writer.Wire(last);
  EXPECT_EQ(writer.StepAndEncode(' '), 'z');
  RotorMachine reader(2);
  FixedRandom again(0.0);
  reader.Wire(again);
  EXPECT_EQ(reader.StepAndEncode('z'), ' ');
}

TEST(RotorMachineTest, TheSecondRotorMovesExactlyWhenTheFirstReachesItsTurnover) {
  FixedRandom last(0.0);  // position and turnover blank on both rotors
  RotorMachine machine(2);
  machine.Wire(last);
  for (int step = 1; step < 95; ++step) {
    machine.Step();
    EXPECT_EQ(machine.RotorAt(1).position, ' ') << step;
  }
  machine.Step();  // rotor 0 wraps back onto its turnover
  EXPECT_EQ(machine.RotorAt(0).position, ' ');
  EXPECT_EQ(machine.RotorAt(1).position, '!');
}

TEST(RotorMachineTest, AWriterAndAReaderWiredAlikeRoundTripARow) {
  const std::string row = "Ff..#~~ }{|abc  XYZ 0123456789 " + Printable() + Printable();
  for (std::uint32_t seed : {0u, 1u, 12345u, 0xDEADBEEFu}) {
    RandomSC writerSource(seed);
    RandomSC readerSource(seed);
    RotorMachine writer(2);
    RotorMachine reader(2);
    writer.Wire(writerSource);
    reader.Wire(readerSource);
    const std::string scrambled = Process(writer, row);
    EXPECT_NE(scrambled, row) << seed;
    for (const char c : scrambled) EXPECT_TRUE(c >= ' ' && c <= '~') << seed;
    EXPECT_EQ(Process(reader, scrambled), row) << seed;
  }
}

TEST(RotorMachineTest, WiringIsAPermutationWithAnInvolutiveReflector) {
  RandomSC source(2024);
  RotorMachine machine(2);
  machine.Wire(source);
  for (int r = 0; r < 2; ++r) {
    const Rotor& rotor = machine.RotorAt(r);
    for (int i = 0; i < 95; ++i) EXPECT_EQ(rotor.inverse[static_cast<std::size_t>(rotor.forward[i] - 32)], i + 32);
  }
  const Rotor& reflector = machine.Reflector();
  for (int i = 0; i < 95; ++i) EXPECT_EQ(reflector.forward[static_cast<std::size_t>(reflector.forward[i] - 32)], i + 32);
}

TEST(WireMapDecoderTest, TheSameKeyAndSizeGiveTheSameWiring) {
  const std::string row = "Ferrowen map row #7 ~ with \xE9 outside the set";
  WireMapDecoder("Ferrowen", 20, 15);
  const std::string first = Process(MapFieldScrambler(), row);
  WireMapDecoder("Ferrowen", 20, 15);
  EXPECT_EQ(Process(MapFieldScrambler(), row), first);
  WireMapDecoder("Ferrowen", 21, 15);
  EXPECT_NE(Process(MapFieldScrambler(), row), first);
}

TEST(WireMapDecoderTest, TheSeedCountsKeyCharactersAsSignedBytes) {
  // "\xFF" counts as -1: width 10 + height 6 - 1 gives seed 15.
  WireMapDecoder("\xFF", 10, 6);
  RotorMachine expected(2);
  RandomSC source(15);
  expected.Wire(source);
  for (int r = 0; r < 2; ++r) {
    EXPECT_EQ(MapFieldScrambler().RotorAt(r).forward, expected.RotorAt(r).forward);
    EXPECT_EQ(MapFieldScrambler().RotorAt(r).position, expected.RotorAt(r).position);
  }
  EXPECT_EQ(MapFieldScrambler().Reflector().forward, expected.Reflector().forward);
}

}  // namespace
