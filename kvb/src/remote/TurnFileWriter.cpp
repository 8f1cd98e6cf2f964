/*
 * Composes a turn file in memory and hands it to a stream or a file replacement. Compose adds the
 * lines in the order the reader takes them, through one scrambler that runs on from the first key
 * line to the last log line. The growing text keeps the first problem and ignores later additions,
 * so Compose looks for a problem just once, at the end. Write and Save put out nothing unless
 * composing succeeded.
 */
#include "kvb/src/remote/TurnFileWriter.h"

#include <ostream>

#include "common/platform/FileReplacement.h"
#include "kvb/src/remote/PbemScrambler.h"
#include "kvb/src/remote/TextLines.h"

namespace {

std::string_view HeaderLine(TurnFileHeader header) {
  switch (header) {
    case TurnFileHeader::Plain: return kPlainHeaderLine;
    case TurnFileHeader::Encrypted: return kEncryptedHeaderLine;
    case TurnFileHeader::EncryptedNoSave: return kEncryptedNoSaveHeaderLine;
  }
  // Reached only by a value outside the enumeration.
  return kPlainHeaderLine;
}

// The file's text as it grows, line by line, with the first problem met.
class ComposedText {
public:
  explicit ComposedText(PbemScrambler& scrambler) : scrambler_(scrambler) {}

  // Markers bypass the scrambler, so they stay readable and do not move it on.
  void AddMarker(std::string_view marker) { Append(marker); }

  // The line, scrambled; sectionEnd is the marker the reader ends this line's section at.
  void AddLine(std::string_view line, std::string_view what, std::string_view sectionEnd = {}) {
    if (problem_) return;
    if (line.size() > kMaxTurnFileLineLength) {
      // The line is not appended yet, so its number is one past the count.
      Fail(lineNumber_ + 1,
           std::string(what) + " has a line longer than " + std::to_string(kMaxTurnFileLineLength) + " characters");
      return;
    }
    std::string scrambled = scrambler_.Encode(line);
    // The scrambled form is compared, because the reader looks for the marker before it
    // descrambles.
    if (!sectionEnd.empty() && scrambled == sectionEnd) {
      Fail(lineNumber_ + 1, std::string(what) + " has a line that would read as \"" + std::string(sectionEnd) + "\"");
      return;
    }
    // The reader drops one carriage return before a line end, as mail may add it: a line that
    // ends in one of its own gets one more, so that it reads back whole. Scrambling leaves
    // carriage returns as they are.
    if (scrambled.ends_with('\r')) scrambled += '\r';
    Append(scrambled);
  }

  void AddLines(std::string_view text, std::string_view what, std::string_view sectionEnd) {
    // A last line without a line end gets one in the file, so such a text reads back with one line
    // end more.
    TextLines lines(text);
    for (std::string_view line; !problem_ && lines.Next(line);) AddLine(line, what, sectionEnd);
  }

  const std::optional<TurnFileProblem>& Problem() const { return problem_; }
  std::string& Text() { return text_; }

private:
  void Append(std::string_view line) {
    if (problem_) return;
    ++lineNumber_;
    text_.append(line);
    text_ += '\n';
    // Checked after each line, so the text in memory outgrows the bound by little more than one
    // line before composing stops.
    if (text_.size() > kMaxTurnFileSize) {
      Fail(lineNumber_, "the file would be larger than " + std::to_string(kMaxTurnFileSize) + " bytes");
    }
  }

  void Fail(std::size_t line, std::string reason) { problem_ = TurnFileProblem{line, std::move(reason)}; }

  PbemScrambler& scrambler_;
  std::string text_;
  std::size_t lineNumber_ = 0;
  std::optional<TurnFileProblem> problem_;
};

}  // namespace

std::optional<std::string> TurnFileWriter::Compose(const TurnFile& file, TurnFileProblem& problem) const {
  // A new scrambler for each call starts every file from the same state, as the reader does.
  PbemScrambler scrambler;
  if (file.IsEncrypted() && !scrambler.SetKey(fixedKey_)) {
    problem = {0, "the e-mail scrambler's key holds characters other than printable ones"};
    return std::nullopt;
  }
  ComposedText text(scrambler);
  text.AddMarker(HeaderLine(file.header));
  if (file.IsEncrypted()) {
    // A side without a key still gets its line, since the reader expects one for each side.
    for (const std::optional<SideKeyHash>& key : file.sideKeys) text.AddLine(key ? key->Text() : "", "a side key");
  }
  text.AddLine(file.state.Text(), "the state line");
  text.AddLines(file.gameState, "the game state", kMiddleLine);
  text.AddMarker(kMiddleLine);
  text.AddLines(file.actionLog, "the action log", kTrailerLine);
  text.AddMarker(kTrailerLine);
  if (text.Problem()) {
    problem = *text.Problem();
    return std::nullopt;
  }
  // Text gives a reference, so without the move the whole file text would be copied.
  return std::move(text.Text());
}

std::optional<TurnFileProblem> TurnFileWriter::Write(std::ostream& out, const TurnFile& file) const {
  TurnFileProblem problem;
  const std::optional<std::string> text = Compose(file, problem);
  if (!text) return problem;
  out << *text;
  if (!out) return TurnFileProblem{0, "the file could not be written"};
  return std::nullopt;
}

std::optional<TurnFileProblem> TurnFileWriter::Save(const std::filesystem::path& path, const TurnFile& file) const {
  TurnFileProblem problem;
  const std::optional<std::string> text = Compose(file, problem);
  if (!text) return problem;
  const FileReplacement replaced = ReplaceFile(path, *text);
  if (!replaced) return TurnFileProblem{0, replaced.reason};
  return std::nullopt;
}
