/*
 * Turns the text of a turn file into its parts in one forward pass. Both Read overloads bound the
 * size and end in a parse object made for a single Run, which takes the header, key lines, state
 * line and two sections in that order. The steps share one line cursor and one scrambler that runs
 * on from line to line, so none may be left out or moved. The first failure is kept as the problem
 * and ends the pass.
 */
#include "kvb/src/remote/TurnFileReader.h"

#include <cstdint>
#include <istream>

#include "kvb/src/remote/BoundedRead.h"
#include "kvb/src/remote/PbemScrambler.h"
#include "kvb/src/remote/TextLines.h"

namespace {

std::optional<TurnFileHeader> HeaderOf(std::string_view line) {
  if (line == kPlainHeaderLine) return TurnFileHeader::Plain;
  if (line == kEncryptedHeaderLine) return TurnFileHeader::Encrypted;
  if (line == kEncryptedNoSaveHeaderLine) return TurnFileHeader::EncryptedNoSave;
  return std::nullopt;
}

TurnFileReadResult TooLarge() {
  return {std::nullopt, {0, "the file is larger than " + std::to_string(kMaxTurnFileSize) + " bytes"}};
}

// Bytes from 0x80 up count as negative whether or not the platform's char is signed: 0xFF adds
// 4294967295, which wraps to taking 1 away. The unsigned sum keeps that wrapping well defined.
std::uint32_t SignedCharacterSum(std::string_view line) {
  std::uint32_t sum = 0;
  for (const char c : line) sum += static_cast<std::uint32_t>(static_cast<int>(static_cast<signed char>(c)));
  return sum;
}

// One pass over a file's lines, section by section, stopping at the first problem.
class TurnFileParse {
public:
  // Both views are kept, not copied, so the text and the key must outlive the parse.
  TurnFileParse(std::string_view text, std::string_view fixedKey) : lines_(text), fixedKey_(fixedKey) {}

  TurnFileReadResult Run() {
    TurnFileReading reading;
    if (ReadHeader(reading.file) && ReadSideKeys(reading.file) && ReadStateLine(reading.file.state)) {
      reading.gameStateLine = lines_.Number() + 1;
      std::uint32_t sum = 0;
      if (ReadSection(reading.file.gameState, kMiddleLine, "the game state", &sum) &&
          ReadSection(reading.file.actionLog, kTrailerLine, "the action log", nullptr)) {
        reading.drawSeed = static_cast<int>(sum);
        return {std::move(reading), {}};
      }
    }
    return {std::nullopt, problem_};
  }

private:
  // The next line without its line end and one carriage return; false at the end of the
  // file or for a line over the bound.
  bool NextLine(std::string_view& line, std::string_view expected) {
    // The cursor still counts the last line it gave, so the missing line is one further.
    if (!lines_.Next(line)) return Fail(lines_.Number() + 1, "the file ends before " + std::string(expected));
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.size() > kMaxTurnFileLineLength) {
      return Fail(lines_.Number(), "the line is longer than " + std::to_string(kMaxTurnFileLineLength) + " characters");
    }
    return true;
  }

  bool NextDecodedLine(std::string& line, std::string_view expected) {
    std::string_view raw;
    if (!NextLine(raw, expected)) return false;
    line = raw;
    scrambler_.Decode(line);
    return true;
  }

  bool ReadHeader(TurnFile& file) {
    std::string_view line;
    std::optional<TurnFileHeader> header;
    while (!header) {
      // Next is called directly, so skipped lines meet no length bound and a missing header
      // concerns the file as a whole.
      if (!lines_.Next(line)) return Fail(0, "the file has no \"" + std::string(kPlainHeaderLine) + "\" line");
      if (line.ends_with('\r')) line.remove_suffix(1);
      header = HeaderOf(line);
    }
    file.header = *header;
    // The key is set once, after the header and before the first scrambled line, where the
    // writer's scrambling starts as well.
    if (file.IsEncrypted() && !scrambler_.SetKey(fixedKey_)) {
      return Fail(0, "the e-mail scrambler's key holds characters other than printable ones");
    }
    return true;
  }

  bool ReadSideKeys(TurnFile& file) {
    if (!file.IsEncrypted()) return true;
    for (std::size_t side = 0; side < file.sideKeys.size(); ++side) {
      std::string line;
      if (!NextDecodedLine(line, "the side keys")) return false;
      // An empty line still takes its side's place, so a key on the next line goes to the right
      // side.
      if (line.empty()) continue;
      file.sideKeys[side] = SideKeyHash::Parse(line);
      if (!file.sideKeys[side]) return Fail(lines_.Number(), "the side key is not a key hash");
    }
    return true;
  }

  bool ReadStateLine(TurnStateLine& state) {
    std::string line;
    if (!NextDecodedLine(line, "the state line")) return false;
    std::string why;
    const std::optional<TurnStateLine> parsed = TurnStateLine::Parse(line, why);
    if (!parsed) return Fail(lines_.Number(), why);
    state = *parsed;
    return true;
  }

  // The lines up to the section's end marker, descrambled, each with a line end; adds the
  // characters as read to the sum when one is given.
  bool ReadSection(std::string& text, std::string_view end, std::string_view what, std::uint32_t* sum) {
    const std::string expected = "the end of " + std::string(what) + ", \"" + std::string(end) + "\"";
    for (;;) {
      std::string_view raw;
      if (!NextLine(raw, expected)) return false;
      // The marker is compared as read, before summing and decoding, so it neither counts in the
      // sum nor moves the scrambler on.
      if (raw == end) return true;
      if (sum) *sum += SignedCharacterSum(raw);
      std::string line(raw);
      scrambler_.Decode(line);
      text += line;
      text += '\n';
    }
  }

  bool Fail(std::size_t line, std::string reason) {
    problem_ = {line, std::move(reason)};
    return false;
  }

  TextLines lines_;
  std::string_view fixedKey_;
  PbemScrambler scrambler_;
  TurnFileProblem problem_;
};

}  // namespace

TurnFileReadResult TurnFileReader::Read(std::istream& in) const {
  const std::optional<std::string> text = ReadAtMost(in, kMaxTurnFileSize);
  if (!text) return TooLarge();
  // Checked before parsing, so that a stream that broke midway is not taken for a short file.
  if (in.bad()) return {std::nullopt, {0, "the file could not be read"}};
  return Read(*text);
}

TurnFileReadResult TurnFileReader::Read(std::string_view text) const {
  if (text.size() > kMaxTurnFileSize) return TooLarge();
  return TurnFileParse(text, fixedKey_).Run();
}
