#pragma once

#include <variant>

#include "kvb/src/remote/GameActions.h"
#include "kvb/src/remote/PlayerActions.h"

// One decoded game-action message, its every field read and checked.
using DecodedAction =
    std::variant<MoveAction, HexUnitsAction, HexUnitsWithSpottingAction, UnitOrderAction, FireAction, MeleeAction,
                 HexControlAction, UnitArrivedAction, ReinforcementPlacedAction, ReleasedAction, WithdrawnAction,
                 RemovedUnitsAction, SideTotalsAction, WeatherAction, GameStateAction, EndPhaseAction, TurnTimerAction,
                 TimerWarningAction, ReportAction, MessageAction, CommandReportAction, ChatAction, PlayerInfoAction,
                 JoinRequestAction, PlayerReadyAction, EncryptionKeyAction, SidesSwappedAction, OrgAssignmentsAction,
                 SideChangeAction, CommanderAction>;
