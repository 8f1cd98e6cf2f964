/*
 * Ties each decoded message type to its opcode at compile time and looks the opcode up for a
 * message held in the variant. Each specialization inherits its constant, and OpcodeOfAction picks
 * the one for the type the variant holds at the moment. No opcode is stored in the actions
 * themselves, so a new message type needs both a place in DecodedAction and a specialization here.
 */
#pragma once

#include <type_traits>
#include <variant>

#include "kvb/src/remote/ActionOpcode.h"
#include "kvb/src/remote/DecodedAction.h"

// The opcode each decoded message type stands for.
template <class Action>
struct ActionOpcodeFor;

// Inheriting from this gives a specialization its static value member, the one OpcodeOfAction
// reads.
template <ActionOpcode opcode>
using OpcodeConstant = std::integral_constant<ActionOpcode, opcode>;

// The general template is declared but has no body, so a variant type left without a
// specialization stops the build in OpcodeOfAction instead of getting some default opcode.
template <>
struct ActionOpcodeFor<MoveAction> : OpcodeConstant<ActionOpcode::Move> {};
template <>
struct ActionOpcodeFor<HexUnitsAction> : OpcodeConstant<ActionOpcode::HexUnits> {};
template <>
struct ActionOpcodeFor<HexUnitsWithSpottingAction> : OpcodeConstant<ActionOpcode::HexUnitsWithSpotting> {};
template <>
struct ActionOpcodeFor<UnitOrderAction> : OpcodeConstant<ActionOpcode::UnitOrder> {};
template <>
struct ActionOpcodeFor<FireAction> : OpcodeConstant<ActionOpcode::Fire> {};
template <>
struct ActionOpcodeFor<MeleeAction> : OpcodeConstant<ActionOpcode::Melee> {};
template <>
struct ActionOpcodeFor<HexControlAction> : OpcodeConstant<ActionOpcode::HexControl> {};
template <>
struct ActionOpcodeFor<UnitArrivedAction> : OpcodeConstant<ActionOpcode::UnitArrived> {};
template <>
struct ActionOpcodeFor<ReinforcementPlacedAction> : OpcodeConstant<ActionOpcode::ReinforcementPlaced> {};
template <>
struct ActionOpcodeFor<ReleasedAction> : OpcodeConstant<ActionOpcode::Released> {};
template <>
struct ActionOpcodeFor<WithdrawnAction> : OpcodeConstant<ActionOpcode::Withdrawn> {};
template <>
struct ActionOpcodeFor<RemovedUnitsAction> : OpcodeConstant<ActionOpcode::RemovedUnits> {};
template <>
struct ActionOpcodeFor<SideTotalsAction> : OpcodeConstant<ActionOpcode::SideTotals> {};
template <>
struct ActionOpcodeFor<WeatherAction> : OpcodeConstant<ActionOpcode::Weather> {};
template <>
struct ActionOpcodeFor<GameStateAction> : OpcodeConstant<ActionOpcode::GameState> {};
template <>
struct ActionOpcodeFor<EndPhaseAction> : OpcodeConstant<ActionOpcode::EndPhase> {};
template <>
struct ActionOpcodeFor<TurnTimerAction> : OpcodeConstant<ActionOpcode::TurnTimer> {};
template <>
struct ActionOpcodeFor<TimerWarningAction> : OpcodeConstant<ActionOpcode::TimerWarning> {};
template <>
struct ActionOpcodeFor<ReportAction> : OpcodeConstant<ActionOpcode::Report> {};
template <>
struct ActionOpcodeFor<MessageAction> : OpcodeConstant<ActionOpcode::Message> {};
template <>
struct ActionOpcodeFor<CommandReportAction> : OpcodeConstant<ActionOpcode::CommandReport> {};
template <>
struct ActionOpcodeFor<ChatAction> : OpcodeConstant<ActionOpcode::Chat> {};
template <>
struct ActionOpcodeFor<PlayerInfoAction> : OpcodeConstant<ActionOpcode::PlayerInfo> {};
template <>
struct ActionOpcodeFor<JoinRequestAction> : OpcodeConstant<ActionOpcode::JoinRequest> {};
template <>
struct ActionOpcodeFor<PlayerReadyAction> : OpcodeConstant<ActionOpcode::PlayerReady> {};
template <>
struct ActionOpcodeFor<EncryptionKeyAction> : OpcodeConstant<ActionOpcode::EncryptionKey> {};
template <>
struct ActionOpcodeFor<SidesSwappedAction> : OpcodeConstant<ActionOpcode::SidesSwapped> {};
template <>
struct ActionOpcodeFor<OrgAssignmentsAction> : OpcodeConstant<ActionOpcode::OrgAssignments> {};
template <>
struct ActionOpcodeFor<SideChangeAction> : OpcodeConstant<ActionOpcode::SideChange> {};
template <>
struct ActionOpcodeFor<CommanderAction> : OpcodeConstant<ActionOpcode::Commander> {};

// The opcode of the message the action was decoded from.
inline ActionOpcode OpcodeOfAction(const DecodedAction& action) {
  // The lambda takes its argument by const reference, so for a held MoveAction decltype gives
  // const MoveAction&, which matches no specialization; decay_t strips it to MoveAction, whose
  // value is ActionOpcode::Move. Each branch returns a plain ActionOpcode, as std::visit needs one
  // common result type.
  return std::visit([](const auto& decoded) { return ActionOpcodeFor<std::decay_t<decltype(decoded)>>::value; },
                    action);
}
