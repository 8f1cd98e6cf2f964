// The outlined state labels of unit and leader boxes and the leader's command lines.
#include <string>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/view/hexinfo/LabelSlots.h"
#include "kvb/src/view/hexinfo/RatingText.h"
#include "kvb/src/view/hexinfo/UnitBoxTexts.h"

namespace {

using panel_colour::kBlack;
using panel_colour::kOrange;
using panel_colour::kRed;

// The label of the unit's morale state; the mining label takes two slots.
void AddMoraleLabels(const MapUnit& unit, LabelSlots& slots) {
  // The states form one chain, so a unit that is both routed and disordered shows only the first.
  const bool ship = unit.IsShip();
  if (unit.Has(kRouted)) {
    slots.Add(ship ? " DISABLED " : " ROUTED ", kRed);
  } else if (unit.Has(kDisordered)) {
    slots.Add(ship ? " DAMAGED " : " DISORDERED ", kRed);
  } else if (unit.Has(kRepairing)) {
    slots.Add(" REPAIRING ", kOrange);
  } else if (unit.Has(kMining)) {
    slots.Add(" Mining ", kBlack);
    slots.Add(unit.miningDirection.Name().c_str(), kBlack);
  }
}

// Adds at most one label, the first that applies: a place on a wall, tower or ladder comes before
// the works of the hex.
void AddPositionLabel(const MapUnit& unit, LabelSlots& slots) {
  if (unit.Has(kInTower)) {
    slots.Add(" IN TOWER ", kBlack);
  } else if (unit.Has(kOnWall)) {
    slots.Add(" ON WALL ", kBlack);
  } else if (unit.Has(kOnLadder)) {
    slots.Add("ON LADDER", kBlack);
  } else if (unit.Has(kOccupied)) {
    slots.Add(" OCCUPIED ", kBlack);
  } else if (unit.Has(kBreastworks)) {
    slots.Add(" BREASTWORKS ", kOrange);
  } else if (unit.Has(kStakesPlaced)) {
    slots.Add(" STAKES ", kOrange);
  }
}

}  // namespace

// The order of the steps is the priority of the labels, because only four slots exist and Add's
// result is ignored. A routed unit in breastworks that is charging and captured fills all four,
// and " ISOLATED " is then dropped. A new label therefore belongs where its importance puts it,
// not simply at the end.
PanelTexts UnitBoxTexts::StateLabels() const {
  const MapUnit& unit = Unit();
  LabelSlots slots = LabelSlots::ForUnit(view_.stripWidth, !view_.altLabels);
  AddMoraleLabels(unit, slots);
  AddPositionLabel(unit, slots);
  if (unit.Has(kCharging)) {
    // With a charge excess the unit may go on only if it has movement left and open ground ahead;
    // without one the kCharged flag alone tells a finished charge from a running one.
    if (Count::ChargeExcess(unit) > 0) {
      const bool goesOn = RemainingMovement() > 0 && view_.game.OpenGroundAhead(X(), Y(), unit.FacingDirection());
      slots.Add(goesOn ? " CAN CONTINUE " : " CHARGED ", kOrange);
    } else {
      slots.Add(unit.Has(kCharged) ? " CHARGED " : " CHARGING ", kOrange);
    }
  }
  if (captured_) {
    slots.Add(" CAPTURED ", kOrange);
  } else if (unit.Has(kUncrewed)) {
    slots.Add(" UNCREWED ", kOrange);
  }
  // Setting up takes the place of the ammunition labels. It is shown for a captured unit even when
  // hidden, while the ammunition states need a unit that is not hidden.
  if (unit.weaponReady != 0 && !(hidden_ && !captured_)) {
    slots.Add(" SETTING UP ", kOrange);
  } else if (!hidden_ && unit.Has(kNoAmmo)) {
    slots.Add(" NO AMMO ", kOrange);
  } else if (!hidden_ && unit.Has(kLowAmmo)) {
    slots.Add(" LOW AMMO ", kOrange);
  }
  // Hidden units keep this one back, but isolation below is shown for them too.
  if (!hidden_ && unit.Has(kFixed)) slots.Add(" FIXED ", kOrange);
  if (unit.Has(kIsolated)) slots.Add(" ISOLATED ", kRed);
  if (unit.item->IsDragoon() && !unit.InTravelFormation()) slots.Add("  DISMOUNTED  ", kBlack);
  return slots.Labels();
}

namespace {

// The letters of the organisation levels 0 to 4; the scale switch names the lower levels
// after the smaller formations of its hexes.
std::string LevelLetter(int level, bool largeScale) {
  // Both tables are indexed by the numeric value of ItemKind, so their order must follow that of
  // the enum.
  static const char* const kLetters[] = {"A", "W", "C", "D", "B"};
  static const char* const kScaleLetters[] = {"A", "W", "D", "Br", "Bt"};
  // Catches the -1 that OrganisationLevel gives for no organisation, as well as kinds that are no
  // organisation level.
  if (level < 0 || level > 4) return "";
  return largeScale ? kScaleLetters[level] : kLetters[level];
}

std::string CommandText(int level, bool largeScale) {
  static const char* const kScaleNames[] = {"Army", "Wing", "Division", "Brigade", "Battalion"};
  // The null test guards the index into kScaleNames: each level that OrganizationLevelName names
  // needs an entry in that table.
  const char* name = OrganizationLevelName(static_cast<ItemKind>(level));
  if (name == nullptr) return "Command: None";
  return std::string("Command: ") + (largeScale ? kScaleNames[level] : name);
}

int OrganisationLevel(const MapUnit& unit) {
  const Item* organisation = unit.Organization();
  return organisation == nullptr ? -1 : static_cast<int>(organisation->Kind());
}

}  // namespace

// Gives the commander's level letter first, then the state labels; a hidden leader gets an empty
// list.
PanelTexts UnitBoxTexts::LeaderCommandLines() const {
  const MapUnit& unit = Unit();
  PanelTexts lines;
  if (hidden_) return lines;
  if (unit.IsCommander()) {
    PanelText letter = ShadowedLine(LevelLetter(OrganisationLevel(unit), view_.game.scaleSwitch != 0), 5, 70, 25,
                                    unit.Has(kDisordered) ? panel_colour::kHighlight : panel_colour::kLight);
    lines.push_back(letter);
  }
  // Two slots are enough here: the position chain adds one label at most and " FIXED " one more.
  LabelSlots slots = LabelSlots::ForLeader(view_.stripWidth, !view_.altLabels);
  if (unit.Has(kOnWall)) {
    slots.Add(" ON WALL ", kBlack);
  } else if (unit.Has(kInTower)) {
    slots.Add(" IN TOWER ", kBlack);
  } else if (unit.Has(kOnLadder)) {
    slots.Add("ON LADDER", kBlack);
  }
  if (unit.Has(kFixed)) slots.Add(" FIXED ", kOrange);
  lines.insert(lines.end(), slots.Labels().begin(), slots.Labels().end());
  return lines;
}

// Writes four lines, at y 82, 93, 104 and 115. The last one is either the melee note or the
// movement left, so the block keeps its height.
PanelTexts UnitBoxTexts::LeaderDetails() const {
  const MapUnit& unit = Unit();
  const bool largeScale = view_.game.scaleSwitch != 0;
  PanelTexts lines;
  int top = 82;
  const auto add = [&](const std::string& text, RgbColour colour) {
    lines.push_back(ShadowedLine(text, 6, top, view_.cellWidth, colour, PanelFont::kLeaderLine));
    top += 11;
  };
  add(unit.IsCommander() ? CommandText(OrganisationLevel(unit), largeScale) : "Command: None", panel_colour::kLight);
  // A leader's strength field holds a rating here. A replacement leader's full value counts as 1,
  // whatever the item says.
  const int full = unit.Has(kReplacementLeader) ? 1 : unit.item->Strength();
  std::string rating = std::string("Rating ") + RatingLetter(unit.strength);
  // The full rating is added in brackets only when it differs: strength 3 of 5 reads "Rating D
  // [B]".
  if (unit.strength != full) rating += std::string(" [") + RatingLetter(full) + "]";
  add(rating, unit.Has(kDisordered) ? panel_colour::kHighlight : panel_colour::kLight);
  add(std::string("Leadership ") + RatingLetter(unit.Rating()), panel_colour::kLight);
  if (unit.Has(kCharged)) {
    add("Has Meleed", panel_colour::kLight);
  } else {
    add("Movement " + std::to_string(RemainingMovement()) + (unit.Has(kEmbarked) ? "B" : ""), panel_colour::kLight);
  }
  return lines;
}
