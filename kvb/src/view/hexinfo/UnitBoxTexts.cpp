/*
 * Turns one unit of a hex into placed and coloured texts for its box, giving away less when the
 * unit is hidden from the viewer. The constructor settles the side, the hidden state and the
 * capture once, and the const methods read them from there. UnitLines passes one running offset by
 * reference through its helpers, each of which adds its line and moves the offset on. The
 * formation line stands apart: FormationText picks word and colour, then KindFormationText may put
 * a word of the unit's arm in its place.
 */
#include "kvb/src/view/hexinfo/UnitBoxTexts.h"

#include <algorithm>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemAbility.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/rules/Fatigue.h"
#include "kvb/src/view/hexinfo/RatingText.h"
#include "kvb/src/view/hexinfo/UnitSizeText.h"

namespace {

constexpr int kUnitLineLeft = 102;
// Taller than the step between lines, so neighbouring rectangles overlap by 4 pixels; the texts
// are top-aligned and still stand 14 apart.
constexpr int kLineHeight = 18;
constexpr int kLineStep = 14;
constexpr int kFirstLineOffset = 6;
constexpr int kSpotterRange = 3;
// Indexed by Fatigue::FatigueLevel, which must stay within 0 to 2. Fatigue 0 never gets here and
// is drawn in the light colour.
constexpr RgbColour kFatigueColours[3] = {{0, 235, 0}, {235, 235, 0}, {255, 206, 41}};

RgbColour Coloured(bool highlight) { return highlight ? panel_colour::kHighlight : panel_colour::kLight; }

PanelText SmallCentred(const std::string& text, PanelRect rect, RgbColour colour) {
  return CentredText(text, rect, colour, PanelFont::kSmall);
}

}  // namespace

PanelText ShadowedLine(const std::string& text, int left, int top, int right, RgbColour colour, PanelFont font) {
  PanelText line;
  line.text = text;
  line.rect = {left, top, right, top + kLineHeight};
  line.colour = colour;
  line.font = font;
  line.style = PanelTextStyle::kShadowed;
  line.align = PanelAlign::kLeft;
  line.topAligned = true;
  return line;
}

// The side must be set before the hidden state, which is asked for that side. The answers are
// kept, so an object built before the game state changes goes on giving the old ones.
UnitBoxTexts::UnitBoxTexts(const UnitBoxView& view) : view_(view) {
  side_ = Nations().NationSide(Unit().item->Nation());
  hidden_ = view_.game.IsAutomaticWithFow(side_);
  // -1 means that no nation has captured the unit.
  captured_ = view_.game.CaptorNation(X(), Y(), &view_.node) != -1;
}

bool UnitBoxTexts::IsSpottedClose() const {
  return view_.game.IsVisibleToSideWithin(X(), Y(), side_, kSpotterRange);
}

// Concealing terrain stops counting once the hex is seen from within kSpotterRange.
bool UnitBoxTexts::IsConcealed() const {
  return view_.game.grid.IsConcealingTerrain(X(), Y()) && !IsSpottedClose();
}

// ---- Name lines ----

PanelTexts UnitBoxTexts::NameLines() const {
  const MapUnit& unit = Unit();
  const int h = view_.stripHeight;
  const auto strip = [&](int row) { return PanelRect{2, 84 + 2 + row * h, 2 + view_.stripWidth, 84 + 2 + (row + 1) * h}; };
  PanelTexts lines;
  // A hidden unit is named only when it stands in an enemy zone of control or is captured;
  // otherwise this is the sole line.
  if (hidden_ && !view_.game.IsInEnemyZoc(X(), Y(), side_) && !captured_) {
    lines.push_back(SmallCentred("Unknown", strip(0), panel_colour::kLight));
    return lines;
  }
  lines.push_back(SmallCentred(unit.DisplayName().c_str(), strip(0), Coloured(view_.organisationHighlighted)));
  const Item* organisation = unit.Organization();
  PanelRect last = strip(0);
  // A unit whose organisation is its own item would show the same name twice.
  if (organisation != nullptr && organisation != unit.item) {
    // A leader who is not in command has his organisation's name highlighted.
    const bool idle = unit.IsLeader() && !unit.IsCommander();
    last = strip(1);
    lines.push_back(SmallCentred(organisation->Name().c_str(), last, Coloured(idle)));
  }
  if (hidden_) return lines;
  std::vector<std::string> notes;
  if (unit.Has(kDetached)) notes.emplace_back("Detached");
  if (unit.IsLeader()) notes.emplace_back(unit.Has(kTravel) ? "Mounted" : "Dismounted");
  if (view_.game.HexHasOtherFormationUnit(X(), Y(), unit)) notes.emplace_back("Mixed");
  if (notes.empty()) return lines;
  // All notes share one line, as in "Detached/Mounted/Mixed".
  std::string joined = notes.front();
  for (size_t i = 1; i < notes.size(); ++i) joined += "/" + notes[i];
  // The notes stand under the last name.
  last.top += 13;
  // The rectangle moves down by a fixed 13 pixels from the last name drawn, so the notes close up
  // when there is no organisation line.
  last.bottom += 13;
  lines.push_back(SmallCentred(joined, last, panel_colour::kLight));
  return lines;
}

// ---- Unit lines ----

PanelTexts UnitBoxTexts::UnitLines() const {
  // The order of the calls is the order on the panel. A helper with nothing to say leaves the
  // offset alone and the next line moves up: for a supply unit the phase line takes y 34, the
  // place of the quality line. With all seven lines the last starts at y 90, above the formation
  // line's fixed place at 106.
  PanelTexts lines;
  int offset = kFirstLineOffset;
  AddSizeLine(lines, offset);
  AddShareLine(lines, offset);
  AddQualityLine(lines, offset);
  AddPhaseLine(lines, offset);
  AddFatigueLine(lines, offset);
  AddAbilityLine(lines, offset);
  AddSiegeGearLine(lines, offset);
  AddFormationLine(lines);
  return lines;
}

// True when the unit is below its full strength, which is what earns the highlight. Skirmishers
// and squadrons are left out; the share line names them instead of giving a percentage.
bool UnitBoxTexts::IsFullStrengthColoured() const {
  const MapUnit& unit = Unit();
  return unit.strength < unit.item->Strength() && !unit.Has(kSkirmish) && !unit.Has(kSquadron);
}

void UnitBoxTexts::AddSizeLine(PanelTexts& lines, int& offset) const {
  const MapUnit& unit = Unit();
  const Item& item = *unit.item;
  std::string text;
  // Stays light for hidden units, so the colour does not tell that they have losses.
  RgbColour colour = panel_colour::kLight;
  if (item.IsShip()) {
    // A ship's strength is its hull and crew; the number its noun counts is its vessels,
    // which an enemy sees as well as its own side.
    text = std::to_string(item.ShipCount()) + " " + ItemCountNoun(item, item.ShipCount());
    if (!hidden_) colour = Coloured(IsFullStrengthColoured());
  } else if (hidden_ && !(item.IsGun() && !unit.InTravelFormation())) {
    // The noun is asked for with 0, so its form does not follow the strength.
    text = RoundedSizeText(unit.strength, ItemCountNoun(item, 0), IsConcealed());
  } else if (hidden_) {
    // A hidden gun that is out of travel formation still shows its exact strength.
    text = std::to_string(unit.strength) + " " + ItemCountNoun(item, 0);
  } else {
    text = std::to_string(unit.strength) + " " + ItemCountNoun(item, unit.strength);
    colour = Coloured(IsFullStrengthColoured());
  }
  lines.push_back(ShadowedLine(text, kUnitLineLeft, offset, view_.cellWidth, colour));
  offset += kLineStep;
}

void UnitBoxTexts::AddShareLine(PanelTexts& lines, int& offset) const {
  const MapUnit& unit = Unit();
  std::string text;
  RgbColour colour = panel_colour::kHighlight;
  if (unit.Has(kSkirmish)) {
    text = "Skirmisher";
  } else if (unit.Has(kSquadron)) {
    text = "Squadron";
  } else if (hidden_) {
    text = "Strength ?";
    colour = panel_colour::kLight;
  } else {
    const int full = unit.item->Strength();
    // Multiplying first keeps the whole-number division useful: 350 of 480 gives 72%. A full
    // strength of 0 reads 0% instead of dividing by zero.
    text = "Strength " + std::to_string(full == 0 ? 0 : unit.strength * 100 / full) + "%";
    colour = Coloured(IsFullStrengthColoured());
  }
  lines.push_back(ShadowedLine(text, kUnitLineLeft, offset, view_.cellWidth, colour));
  offset += kLineStep;
}

void UnitBoxTexts::AddQualityLine(PanelTexts& lines, int& offset) const {
  const MapUnit& unit = Unit();
  // Supply units have no quality line and leave the offset as it is.
  if (unit.item->Kind() == ItemKind::Supply) return;
  std::string text = "Quality ?";
  bool low = false;
  if (!hidden_) {
    text = "Quality " + QualityText(unit.Rating());
    // The number of ships follows the letter directly: rating 6 with three ships reads "Quality
    // A3".
    if (unit.IsShip()) text += std::to_string(unit.item->ShipCount());
    // Highlighted when the morale in effect in this hex is below the unit's own rating.
    low = view_.game.EffectiveMorale(unit, X(), Y(), true) < unit.Rating();
  }
  lines.push_back(ShadowedLine(text, kUnitLineLeft, offset, view_.cellWidth, Coloured(low)));
  if (unit.HasRatingBonus()) {
    // Shares the row of the quality line at x 164, so it must come before the offset moves on.
    lines.push_back(ShadowedLine("+" + std::to_string(view_.game.GetPdtTable()->fireModifiers.fanaticism), 164, offset,
                                 182, panel_colour::kHighlight));
  }
  offset += kLineStep;
}

void UnitBoxTexts::AddPhaseLine(PanelTexts& lines, int& offset) const {
  const MapUnit& unit = Unit();
  const TurnState& turn = view_.game.turnState;
  // Outside its own side's turn, and in phase 0, a unit shows its movement instead.
  if (side_ != turn.side || turn.phase == 0) {
    AddMovementLine(lines, offset);
    return;
  }
  std::string text;
  bool highlight = false;
  if (turn.phase == 1 || turn.phase == 2) {
    highlight = unit.Has(kFired);
    // The refusal calls give a reason against the action, so an empty answer means it is allowed.
    text = highlight ? "Has Fired" : !view_.game.UnitFireRefusal(unit, X(), Y()) ? "Can Fire" : "Cannot Fire";
  } else if (unit.Has(kCommittedToAttack) || unit.Has(kCharged)) {
    highlight = true;
    // An attack still committed comes before one already fought when both flags are set.
    text = unit.Has(kCommittedToAttack) ? "Attacking" : "Has Meleed";
  } else if (!view_.game.UnitAttackRefusal(unit)) {
    // The plus marks a unit that could also fire from here.
    text = view_.game.IsFireCapable(unit, X(), Y()) ? "Can Melee+" : "Can Melee";
  } else {
    text = "Cannot Melee";
  }
  lines.push_back(ShadowedLine(text, kUnitLineLeft, offset, view_.cellWidth, Coloured(highlight)));
  offset += kLineStep;
}

int UnitBoxTexts::RemainingMovement() const {
  const MapUnit& unit = Unit();
  // Never negative: an allowance of 8 with 10 used gives 0.
  return std::max(0, view_.game.GetPdtTable()->MovementAllowance(unit, false) - unit.movementUsed);
}

void UnitBoxTexts::AddMovementLine(PanelTexts& lines, int& offset) const {
  const MapUnit& unit = Unit();
  std::string text;
  // The states that replace the movement figure are highlighted; the hidden case and an untouched
  // allowance switch this off.
  bool highlight = true;
  // Tested before the hidden case, so a melee already fought is shown for a hidden unit too.
  if (unit.Has(kCharged)) {
    text = "Has Meleed";
  } else if (hidden_ && !captured_) {
    text = "Movement ?";
    highlight = false;
  } else if (unit.Has(kCommittedToAttack)) {
    text = "Attacking";
  } else if (unit.Has(kFired) && !unit.item->HasAbility(kAbilityFireAndMove)) {
    // Firing ends the movement figure unless the item may fire and move; such a unit reads "Has
    // Fired (5)" with 5 points left.
    text = "Has Fired";
  } else {
    const int left = RemainingMovement();
    highlight = left < view_.game.GetPdtTable()->MovementAllowance(unit, false);
    const std::string points = std::to_string(left);
    // Only one mark fits: being embarked comes before carrying a ladder, and both come before
    // having fired.
    if (unit.Has(kEmbarked)) {
      text = "Movement " + points + "B";
    } else if (unit.Has(kHasLadder)) {
      text = "Movement " + points + "L";
    } else if (unit.Has(kFired)) {
      text = "Has Fired (" + points + ")";
    } else {
      text = "Movement " + points;
    }
  }
  lines.push_back(ShadowedLine(text, kUnitLineLeft, offset, view_.cellWidth, Coloured(highlight)));
  offset += kLineStep;
}

void UnitBoxTexts::AddFatigueLine(PanelTexts& lines, int& offset) const {
  const MapUnit& unit = Unit();
  std::string text;
  if (hidden_) {
    text = "Fatigue ?";
  } else if (unit.fatigue == view_.game.GetPdtTable()->fatigue.maxFatigue) {
    text = "Max Fatigue";
  } else {
    text = "Fatigue " + std::to_string(unit.fatigue);
  }
  const RgbColour colour = unit.fatigue == 0 ? panel_colour::kLight : kFatigueColours[Fatigue::FatigueLevel(unit)];
  lines.push_back(ShadowedLine(text, kUnitLineLeft, offset, view_.cellWidth, colour));
  offset += kLineStep;
}

// Shows one special skill: the type name, else the engineer word, else whether infantry may
// deploy. Ships get no line, nor do hidden units that are not spotted close.
void UnitBoxTexts::AddAbilityLine(PanelTexts& lines, int& offset) const {
  const MapUnit& unit = Unit();
  const Item& item = *unit.item;
  if (unit.IsShip() || (hidden_ && !IsSpottedClose())) return;
  const std::string openOrder = item.CanOpenOrder() ? "+" : "";
  std::string text = UnitTypeName(item);
  if (!text.empty()) {
    text += openOrder;
  } else if (item.IsEngineer()) {
    text = EngineerWord(engineVariant);
  } else if (hidden_ || item.Arm() != kArmInfantry || unit.Has(kSkirmish)) {
    return;
  } else if (!view_.game.SkirmishRefusal(unit)) {
    text = "Can Deploy" + openOrder;
  }
  lines.push_back(ShadowedLine(text, kUnitLineLeft, offset, view_.cellWidth, panel_colour::kHighlight));
  offset += kLineStep;
}

void UnitBoxTexts::AddSiegeGearLine(PanelTexts& lines, int& offset) const {
  const MapUnit& unit = Unit();
  if (hidden_ || !(unit.Has(kHasStakes) || unit.Has(kHasLadder))) return;
  // Stakes are named before a ladder when the unit has both.
  lines.push_back(ShadowedLine(unit.Has(kHasStakes) ? "Has Stakes" : "Has Ladder", kUnitLineLeft, offset,
                               view_.cellWidth, panel_colour::kHighlight));
  offset += kLineStep;
}

// The colour is an output and is set on each path. The tests run from the most special state down
// to "Line", so their order decides what a unit with several flags is called.
std::string UnitBoxTexts::FormationText(RgbColour& colour) const {
  const MapUnit& unit = Unit();
  colour = panel_colour::kLight;
  if (unit.Has(kSkirmish)) {
    const int limit = view_.game.GetPdtTable()->stacking.maxStacking;
    // The limit is an eighth of the stacking limit, rounded down: with 1000 it is 125, and 126
    // skirmishers in the hex turn the word to the highlight.
    colour = Coloured(!hidden_ && view_.game.HexSkirmisherStrength(X(), Y()) > limit / 8);
    return "Skirmish";
  }
  if (unit.Has(kMining)) return " Mining ";
  if (unit.Has(kTravel)) return "Column";
  if (unit.Has(kColumnOfMarch)) return unit.Has(kMarchChild) ? "March" : "MARCH";
  if (unit.Has(kExtendedLine)) return unit.Has(kOpenOrder) ? "Extend.+OO" : "Extended";
  if (unit.Has(kBlock)) return "Block";
  if (unit.Has(kOpenOrder)) return "Open Order";
  // A hidden unit's shortened line is not given away; it reads "Line".
  if (!hidden_ && view_.game.IsShortenedLine(unit)) return "Shortened";
  return "Line";
}

// Ships, cavalry, emplaced items and guns have words of their own; other units keep the formation
// text passed in.
std::string UnitBoxTexts::KindFormationText(const std::string& formation) const {
  const MapUnit& unit = Unit();
  const Item& item = *unit.item;
  if (unit.IsShip()) return Count::IsShallowShip(unit) ? "Shallow" : "Ship";
  const std::string march = unit.Has(kMarchChild) ? "March" : "MARCH";
  if (item.Arm() == kArmCavalry) {
    if (unit.Has(kTravel)) return "Mounted";
    if (unit.Has(kOpenOrder)) return "Open Order";
    if (unit.Has(kColumnOfMarch)) return march;
    return "  DISMOUNTED  ";
  }
  if (item.IsEmplaced()) return "Emplaced";
  if (item.IsGun()) {
    if (unit.Has(kTravel)) return "Limbered";
    if (unit.Has(kColumnOfMarch)) return march;
    return "Unlimbered";
  }
  return formation;
}

void UnitBoxTexts::AddFormationLine(PanelTexts& lines) const {
  RgbColour colour;
  const std::string formation = FormationText(colour);
  const std::string text = KindFormationText(formation);
  // The highlight belongs to the formation word, so it goes when the word is replaced: a gun
  // flagged as skirmishing reads "Unlimbered" in the light colour.
  if (text != formation) colour = panel_colour::kLight;
  PanelText line = ShadowedLine(text, 120, 106, view_.cellWidth, colour);
  line.rect.bottom = 124;
  lines.push_back(line);
}
