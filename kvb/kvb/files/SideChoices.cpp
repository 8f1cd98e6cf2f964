#include "kvb/kvb/files/SideChoices.h"

namespace {

SideControl ControlOf(SideChoice choice) {
  switch (choice) {
    case SideChoice::Manual: return SideControl::Manual;
    case SideChoice::CommandControl: return SideControl::CommandControl;
    case SideChoice::Automatic:
    case SideChoice::AutomaticWithFow: break;
  }
  return SideControl::Automatic;
}

int Other(int side) { return side == 0 ? 1 : 0; }

}  // namespace

bool WantsComputerOpponent(const SideChoices& choices) {
  return choices.control[0] != SideControl::Manual || choices.control[1] != SideControl::Manual;
}

int AdvantageFromSlider(int position) { return 100 - position; }

SideChoices ChoicesOfAllSides(SideChoice sideA, SideChoice sideB, int sliderPosition, OptionalRules rules) {
  SideChoices choices;
  choices.control = {ControlOf(sideA), ControlOf(sideB)};
  choices.fogOfWar = {sideA == SideChoice::AutomaticWithFow, sideB == SideChoice::AutomaticWithFow};
  choices.advantage = AdvantageFromSlider(sliderPosition);
  choices.rules = rules;
  choices.localSide = choices.fogOfWar[0] ? 1 : 0;
  return choices;
}

SideChoices ChoicesOfCampaign(SideControl playerControl, int playerSide, bool byEmail, OptionalRules rules) {
  const int player = playerSide == 1 ? 1 : 0;
  SideChoices choices;
  choices.control[player] = playerControl;
  choices.control[Other(player)] = byEmail ? playerControl : SideControl::Automatic;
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
