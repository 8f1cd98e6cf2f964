/*
 * Turns dialog answers into a SideChoices value. Each function starts from the defaults (manual,
 * no fog, advantage 0, no local side) and sets just what its kind of play settles.
 */
#include "kvb/kvb/files/SideChoices.h"

namespace {

// Both automatic choices give the same control; the fog of war that tells them apart is stored
// separately by ChoicesOfAllSides.
SideControlMode ControlOf(SideChoice choice) {
  switch (choice) {
    case SideChoice::Manual: return kManualControl;
    case SideChoice::CommandControl: return kCommandControl;
    case SideChoice::Automatic:
    case SideChoice::AutomaticWithFow: break;
  }
  return kAutomaticControl;
}

int Other(int side) { return side == 0 ? 1 : 0; }

}  // namespace

// Position 0 gives 100, 100 gives 0 and 200 gives -100; the same subtraction undoes itself.
int AdvantageFromSlider(int position) { return 100 - position; }
int SliderFromAdvantage(int advantage) { return 100 - advantage; }

SideChoices ChoicesOfAllSides(SideChoice sideA, SideChoice sideB, int sliderPosition, OptionalRules rules) {
  SideChoices choices;
  choices.control = {ControlOf(sideA), ControlOf(sideB)};
  choices.fogOfWar = {sideA == SideChoice::AutomaticWithFow, sideB == SideChoice::AutomaticWithFow};
  choices.advantage = AdvantageFromSlider(sliderPosition);
  choices.rules = rules;
  // Only Side A's fog is looked at, so with fog on both sides the player sits at Side B.
  choices.localSide = choices.fogOfWar[0] ? 1 : 0;
  return choices;
}

SideChoices ChoicesOfCampaign(SideControlMode playerControl, int playerSide, bool byEmail, OptionalRules rules) {
  // A value other than 1 counts as Side A, which keeps the index within the two-element arrays.
  const int player = playerSide == 1 ? 1 : 0;
  SideChoices choices;
  choices.control[player] = playerControl;
  choices.control[Other(player)] = byEmail ? playerControl : kAutomaticControl;
  choices.fogOfWar[Other(player)] = true;
  choices.rules = rules;
  if (byEmail) choices.localSide = player;
  return choices;
}

SideChoices ChoicesOfHotSeat(OptionalRules rules, int firstSide) {
  SideChoices choices;
  choices.fogOfWar = {true, true};
  choices.rules = rules;
  choices.localSide = firstSide == 1 ? 1 : 0;
  return choices;
}

SideChoices ChoicesOfRemotePlay(int localSide, bool otherFogOfWar, int sliderPosition, OptionalRules rules) {
  const int local = localSide == 1 ? 1 : 0;
  SideChoices choices;
  choices.fogOfWar[Other(local)] = otherFogOfWar;
  choices.advantage = AdvantageFromSlider(sliderPosition);
  choices.rules = rules;
  choices.localSide = local;
  return choices;
}
