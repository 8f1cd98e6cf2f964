// The details view of unit and leader boxes: the organisation chain and the weapon details.
#include <string>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemAbility.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/view/hexinfo/UnitBoxTexts.h"

namespace {

constexpr int kBoxHeight = 129;

}  // namespace

// The unit's name stands in row 0 and its organisations follow upwards, one strip height per row.
PanelTexts UnitBoxTexts::OrganisationChain() const {
  const MapUnit& unit = Unit();
  const int h = view_.stripHeight;
  PanelTexts lines;
  const auto add = [&](const std::string& text, int row) {
    lines.push_back(CentredText(text, {3, 4 + row * h, 3 + view_.stripWidth, 4 + (row + 1) * h}, panel_colour::kLight,
                                PanelFont::kSmall));
  };
  add(unit.DisplayName().c_str(), 0);
  int row = 1;
  // Stopping at the unit's own item keeps its name from being written a second time.
  for (const Item* level = unit.Organization(); level != nullptr && level != unit.item; level = level->Parent()) {
    // Two strip heights stay free at the bottom of the box. With strips of 14 pixels row 5 still
    // passes (4 + 84 + 28 = 116) and row 6 stops the walk (130), so five organisations fit at
    // most.
    if (4 + (row + 1) * h + 2 * h >= kBoxHeight) break;
    add(level->Name().c_str(), row++);
  }
  return lines;
}

// Lines stack from y 6 in steps of 14, and a fact that does not apply takes no row, so the order
// of the add calls is the order on the panel.
PanelTexts UnitBoxTexts::WeaponDetails() const {
  const MapUnit& unit = Unit();
  const Item& item = *unit.item;
  const Control& game = view_.game;
  PanelTexts lines;
  int top = 6;
  const auto add = [&](const std::string& text) {
    lines.push_back(ShadowedLine(text, 102, top, view_.cellWidth, panel_colour::kLight));
    top += 14;
  };
  add(ArmName(item));
  // This ability replaces the rank line even for infantry.
  if (item.HasAbility(kAbilityNoLine)) {
    add("No Line");
  } else if (item.Arm() == kArmInfantry) {
    // In travel formation the line the item would form is named; otherwise the ranks it stands in
    // now, where the first matching test wins.
    if (unit.InTravelFormation()) {
      add(item.IsTwoRankLine() ? "2-Rank Line" : item.IsFourRankLine() ? "4-Rank Line" : "3-Rank Line");
    } else if (game.TwoRankWithinLine(unit)) {
      add("Ranks 2");
    } else if (game.UsesAlternateRanks(unit)) {
      add("Ranks 4");
    } else if (game.ThreeRankExceedsLine(unit)) {
      add("Ranks 6");
    } else if (game.FourRankExceedsLine(unit)) {
      add("Ranks 8");
    } else {
      add("Ranks 3");
    }
  }
  // Filled in by the call below; it stays 0 when there is no frontage to report.
  int frontage = 0;
  const double fire = game.UnitFireStrength(unit, X(), Y(), frontage);
  if (frontage != 0) {
    // "Masked" needs a unit that could fire from here and yet has neither frontage nor fire
    // strength.
    add("Front " + std::to_string(frontage) + "%");
  } else if (fire == 0 && game.IsFireCapable(unit, X(), Y())) {
    add("Masked");
  }
  if (const WeaponRecord* weapon = item.Weapon()) {
    add(weapon->name.c_str());
    const int range = game.MaxRangeHexes(Count::CurrentLoad(unit));
    if (range > 0) {
      // Capture lifts the secrecy of the range. A range of 0 writes no line at all.
      if (hidden_ && !captured_) {
        add("Range ?");
      } else {
        add("Range " + std::to_string(range) + (weapon->HasFlag(kWeaponFiresIndirect) ? " (I)" : ""));
      }
    }
  }
  if (item.IsEngineer()) add("Can Sapper");
  if (item.Armor() != 0) add("Armor " + std::to_string(item.Armor()));
  if (item.MeleeValue() != 0) add("Melee " + std::to_string(item.MeleeValue()));
  if (item.HasAbility(kAbilityCanBlock) && !item.IsEngineer() && !unit.Has(kSkirmish)) add("Can Block");
  if (item.HasAbility(kAbilityAssaultPenalty)) add("Assault Pen");
  add("Victory " + std::to_string(item.VictoryPoints()));
  // Everything below is withheld from a viewer for whom the unit is hidden.
  if (hidden_) return lines;
  const int fail = game.ThreatFailPercent(unit, X(), Y(), side_);
  if (fail <= 0 || unit.IsLeader() || item.IsGun() || unit.IsSupply() || unit.Has(kCharging)) return lines;
  // The threat lines have fixed places at y 84 and 95 and do not follow the running top.
  lines.push_back(ShadowedLine("Formation Fail " + std::to_string(fail) + "%", 6, 84, view_.cellWidth,
                               panel_colour::kLight, PanelFont::kLeaderLine));
  // The halving drops the fraction: 25 gives 12%, and 1 gives 0 and so no line.
  if (game.ruleFlags.Has(OptionalRule::MovementThreatDisorder) && fail / 2 > 0) {
    lines.push_back(ShadowedLine("Move Threat Fail " + std::to_string(fail / 2) + "%", 6, 95, view_.cellWidth,
                                 panel_colour::kLight, PanelFont::kLeaderLine));
  }
  return lines;
}
