#pragma once

#include <optional>

#include "kvb/src/Units/state/ControlMode.h"
#include "kvb/src/Units/tables/OptionalRules.h"

// The A/I menu's side commands as data: which side each item hands to whom, when its check
// mark shows, and when the menu's commands are refused.

inline constexpr const char* kSpecialModeRefusal = "A/I cannot be changed when using special modes";
inline constexpr const char* kCommanderOnlyRefusal = "Only Command can give the side to the A/I";
inline constexpr const char* kAdvantageRefusal = "Advantage value cannot be changed during Special modes";
inline constexpr const char* kAutoFireRuleRefusal = "Auto Defensive Fire Optional Rule not set";
inline constexpr const char* kAutoFireRemoteRefusal = "Cannot set Auto Defensive Fire while under Remote Control";

// The side and the control one of the eight side items gives it.
struct SideModeCommand {
  int side = 0;
  SideControlMode mode = kManualControl;
  bool fogOfWar = false;

  friend bool operator==(const SideModeCommand&, const SideModeCommand&) = default;
};

// The command of a side item; none for any other id.
std::optional<SideModeCommand> SideModeOfCommand(int id);

// The item is checked when the side is controlled as it says; the two automatic items tell
// fog of war apart.
bool IsSideModeChecked(const SideModeCommand& command, int controlMode, bool automaticWithFow);

// Who chooses a side item on this computer.
struct SideModeChooser {
  bool noSpecialMode = true;
  bool localSide = true;  // the item's side is played here
  bool networkPlay = false;
  bool commander = false;  // the Commander of the item's side, in network play
};

// Outside the special modes every side item may be chosen; in one only for the local side,
// and never one with fog of war. In network play only the side's Commander, who alone ends
// its phases, gives the side to the computer. Answers the refusal, none when allowed.
std::optional<const char*> SideModeRefusal(const SideModeCommand& command, const SideModeChooser& chooser);

// The refusal of "Adjust Auto Defensive Fire": the rule must be on whenever the turn is
// played in phases, and the values are this computer's to change.
std::optional<const char*> AutoDefensiveFireRefusal(const OptionalRules& rules, bool localControl);
