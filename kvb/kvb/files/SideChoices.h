#pragma once

#include <array>
#include <optional>

#include "kvb/src/Units/state/ControlMode.h"
#include "kvb/src/Units/tables/OptionalRules.h"

// Who plays each side of a new scenario, and how: what the new-scenario dialogs settle.

// The choices of the "A/I Selection Dialog" for one side.
enum class SideChoice { Manual, CommandControl, Automatic, AutomaticWithFow };

struct SideChoices {
  std::array<SideControlMode, 2> control{kManualControl, kManualControl};
  std::array<bool, 2> fogOfWar{false, false};
  int advantage = 0;           // 100 all for Side A, -100 all for Side B
  OptionalRules rules;         // the optional rules of the new game
  std::optional<int> localSide;  // the side this computer plays, when the choice sets it
};

// The slider runs from 0 at the Side A end to 200 at the Side B end.
inline constexpr int kAdvantageSliderMax = 200;
int AdvantageFromSlider(int position);
int SliderFromAdvantage(int advantage);

// No special mode: each side as chosen; the player sits at Side B when Side A is played
// by the computer with fog of war, else at Side A.
SideChoices ChoicesOfAllSides(SideChoice sideA, SideChoice sideB, int sliderPosition, OptionalRules rules);

// A campaign battle: the player's side as chosen and without fog of war; the other side
// automatic (by e-mail: as the player's) with fog of war; in an e-mail game the player's
// side is the local one.
SideChoices ChoicesOfCampaign(SideControlMode playerControl, int playerSide, bool byEmail, OptionalRules rules);

// Two players at one computer: both manual with fog of war; the first side stored in the
// game is local until the scenario is read.
SideChoices ChoicesOfHotSeat(OptionalRules rules, int firstSide);

// Network and e-mail play: both manual; the other side with fog of war when chosen.
SideChoices ChoicesOfRemotePlay(int localSide, bool otherFogOfWar, int sliderPosition, OptionalRules rules);
