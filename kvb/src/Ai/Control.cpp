/*
 * Passes saving, reading, opening and phase advance straight down to the AIMove layer. The two
 * file methods wrap this class's own stream methods in callbacks, which the document file helpers
 * run on the stream for the path.
 */
#include "kvb/src/Ai/Control.h"

#include <istream>
#include <ostream>
#include <string>

#include "common/xmfc/DocumentFile.h"

Control::Control() = default;

Control::~Control() = default;

bool Control::WriteBattle(std::ostream& out) const { return AIMove::WriteBattle(out); }

bool Control::ReadBattle(std::istream& in, CharString& errorText, bool upgrade) {
  return AIMove::ReadBattle(in, errorText, upgrade);
}

bool Control::OpenScenario(std::istream& in, CharString& report, PhaseReportLists& lists) {
  return AIMove::OpenScenario(in, report, lists);
}

CharString Control::NextPhase(CharString& report, PhaseReportLists& lists) { return AIMove::NextPhase(report, lists); }

bool Control::ReadBattleFile(const CharString& path, bool upgrade) {
  return ReadDocumentFile(path, false, [&](std::istream& in, std::string& why) {
    CharString errorText;
    const bool read = ReadBattle(in, errorText, upgrade);
    // The reason is handed over whether or not the read succeeded; the returned flag alone tells
    // the two apart.
    why = errorText.str();
    return read;
  });
}

bool Control::SaveBattleFile(const CharString& path) const {
  return WriteDocumentFile(path, false, [&](std::ostream& out) { return WriteBattle(out); });
}
