/*
 * Holds the one table that ties each opcode to the rule for who may send it. Both lookups go
 * through FindRow: OpcodeOf turns an unchecked letter into an opcode or nothing, and SenderRuleOf
 * reads the rule of an opcode already known. An opcode added to the enum needs a row here as well,
 * since without one its letter is not recognised and its messages are ignored on arrival.
 */
#include "kvb/src/remote/ActionOpcode.h"

#include <algorithm>
#include <array>

namespace {

struct OpcodeRow {
  ActionOpcode opcode;
  SenderRule rule;
};

// The order of rows does not matter, since they are found by letter, but each opcode should stand
// once: only the first match is used.
constexpr std::array kOpcodes = {
    OpcodeRow{ActionOpcode::TurnTimer, SenderRule::Host},
    OpcodeRow{ActionOpcode::Report, SenderRule::Turn},
    OpcodeRow{ActionOpcode::Weather, SenderRule::Turn},
    OpcodeRow{ActionOpcode::Withdrawn, SenderRule::Turn},
    OpcodeRow{ActionOpcode::Melee, SenderRule::Turn},
    OpcodeRow{ActionOpcode::HexControl, SenderRule::Turn},
    OpcodeRow{ActionOpcode::Chat, SenderRule::Anyone},
    OpcodeRow{ActionOpcode::PlayerInfo, SenderRule::Host},
    OpcodeRow{ActionOpcode::JoinRequest, SenderRule::ClaimsOwnId},
    OpcodeRow{ActionOpcode::Fire, SenderRule::Turn},
    OpcodeRow{ActionOpcode::HexUnits, SenderRule::Turn},
    OpcodeRow{ActionOpcode::HexUnitsWithSpotting, SenderRule::Turn},
    OpcodeRow{ActionOpcode::UnitArrived, SenderRule::Turn},
    OpcodeRow{ActionOpcode::PlayerReady, SenderRule::ClaimsOwnId},
    OpcodeRow{ActionOpcode::EncryptionKey, SenderRule::Anyone},
    OpcodeRow{ActionOpcode::RemovedUnits, SenderRule::Turn},
    OpcodeRow{ActionOpcode::Message, SenderRule::Turn},
    OpcodeRow{ActionOpcode::CommandReport, SenderRule::Turn},
    OpcodeRow{ActionOpcode::UnitOrder, SenderRule::Turn},
    OpcodeRow{ActionOpcode::EndPhase, SenderRule::SideCommanderWithTurn},
    OpcodeRow{ActionOpcode::SidesSwapped, SenderRule::Host},
    OpcodeRow{ActionOpcode::ReinforcementPlaced, SenderRule::Turn},
    OpcodeRow{ActionOpcode::GameState, SenderRule::HostOrTurn},
    OpcodeRow{ActionOpcode::OrgAssignments, SenderRule::HostOrSideCommander},
    OpcodeRow{ActionOpcode::SideChange, SenderRule::Host},
    OpcodeRow{ActionOpcode::SideTotals, SenderRule::Turn},
    OpcodeRow{ActionOpcode::Released, SenderRule::Turn},
    OpcodeRow{ActionOpcode::Move, SenderRule::Turn},
    OpcodeRow{ActionOpcode::Commander, SenderRule::Host},
    OpcodeRow{ActionOpcode::TimerWarning, SenderRule::SideCommanderWithTurn},
};

// Letters are compared as they are, so case counts: 'A' finds TurnTimer and 'a' finds Melee. Null
// when no row has the letter.
const OpcodeRow* FindRow(char letter) {
  const auto row =
      std::find_if(kOpcodes.begin(), kOpcodes.end(), [&](const OpcodeRow& r) { return char(r.opcode) == letter; });
  return row == kOpcodes.end() ? nullptr : &*row;
}

}  // namespace

std::optional<ActionOpcode> OpcodeOf(char letter) {
  const OpcodeRow* row = FindRow(letter);
  if (row == nullptr) return std::nullopt;
  return row->opcode;
}

// The opcode must have a row, as each one returned by OpcodeOf does: the row is used without a
// null test.
SenderRule SenderRuleOf(ActionOpcode opcode) { return FindRow(char(opcode))->rule; }
