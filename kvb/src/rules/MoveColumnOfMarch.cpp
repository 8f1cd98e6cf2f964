// Column of march: for the selected units of a hex, and for every unit of an organisation.
// A change refused part-way is taken back whole, so that the map and the undo list never
// hold half of it.
#include <vector>

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/rules/Move.h"

namespace {

constexpr const char* kColumnQuestionTitle = "Column of March";
constexpr const char* kColumnQuestionText =
    "Select YES to put all units in the organization into Column of March.\n"
    "Select NO to take them all out of Column of March.\n"
    "Select CANCEL to abandon the operation.";

}  // namespace

// Every stack of the map as it stood, to put back when a change is refused part-way.
class Move::StackSnapshot {
public:
  explicit StackSnapshot(const Move& game) : height_(game.unitStacks.Height()) {
    for (int x = 0; x < game.unitStacks.Width(); ++x) {
      // Stacks are stored column by column, x outside and y inside. Restore relies on this same
      // order.
      for (int y = 0; y < height_; ++y) stacks_.push_back(game.unitStacks[x][y]);
    }
  }

  void Restore(Move& game) const {
    for (int x = 0; x < game.unitStacks.Width(); ++x) {
      // The index is x times the height plus y: on a map 20 high, hex (3, 5) is entry 65.
      for (int y = 0; y < height_; ++y) game.unitStacks[x][y] = stacks_[static_cast<std::size_t>(x * height_ + y)];
    }
  }

private:
  int height_;
  std::vector<UnitStack> stacks_;
};

void Move::RedrawHex(HexCoor hex) {
  if (hexRedrawCallback) hexRedrawCallback->Call(hex);
}

bool Move::CanColumnOfMarch(int x, int y, std::span<const int> positions) {
  // Each helper reports its own refusal and returns false, so the first one to fail leaves its
  // message and the rest are not asked.
  if (!RefuseIfEmpty(positions, "No units have been selected to change column of march") ||
      !RefuseUnlessOwnSelection(x, y, positions, "Cannot change column of march of units from other side") ||
      !RefuseUnlessMovementPhase("Column of march changes are only possible in Movement Phase") ||
      !RefuseInWater(x, y, "Cannot change column of march in water hex")) {
    return false;
  }
  return EachSelectedPasses(x, y, positions, [&](MapUnit& unit) { return CanUnitColumnOfMarch(unit); });
}

bool Move::CanUnitColumnOfMarch(const MapUnit& unit) {
  // Leaders pass untested, so selecting one along with troops does not block the change.
  if (unit.IsLeader()) return true;
  if (unit.IsShip()) return Refuse("Ships cannot change column of march");
  if (!IsInGoodOrder(unit)) return Refuse("Cannot change column of march of routed or disordered unit");
  if (unit.Has(kInTower)) return Refuse("Units in a siege tower cannot change column of march");
  if (unit.Has(kOnLadder)) return Refuse("Units on a ladder cannot change column of march");
  if (unit.Has(kOnWall)) return Refuse("Units on a wall cannot change column of march");
  if (unit.Has(kUncrewed)) return Refuse("Uncrewed/Captured unit cannot change column of march");
  if (unit.item && unit.item->IsEmplaced()) return Refuse("Emplaced units cannot change column of march");
  if (unit.Has(kCharging)) return Refuse("Charging cavalry units cannot change column of march");
  if (unit.Has(kSkirmish)) return Refuse("Skirmishers cannot change column of march");
  if (unit.Has(kSquadron)) return Refuse("Squadrons cannot change column of march");
  if (unit.Has(kExtendedLine) || unit.Has(kBlock)) return Refuse("Units in this formation cannot change column of march");
  if (unit.Has(kBreastworks)) return Refuse("Units making breastworks cannot change column of march");
  if (unit.Has(kStakesPlaced)) return Refuse("Units using archer stakes cannot change column of march");
  // The cost check comes after the state checks, so a unit that may not change at all is told why
  // and not that it lacks movement.
  return PassesSiegeEngineOnWall(unit) && PassesAllowance(unit, MarchChangeCost(unit), AllowanceForm::Item) &&
         PassesFiredAndMeleed(unit);
}

// Works in two stages: the selected units of the hex are changed first, then, if leaders were
// selected and the question was asked, the organisation of each. A refusal in the second stage
// also undoes the first.
bool Move::DoColumnOfMarch(int x, int y, int* positions, int& count, CharString& report, bool& wholeMap) {
  const std::span<const int> selection(positions, count);
  std::vector<Item*> organizations;
  bool entering = true;
  // Without manual control or a question handler the list of organisations stays empty, and only
  // the selected hex is changed.
  if (ControlMode(turnState.side) == kManualControl && askQuestion) {
    // The callback returns true every time so that the whole selection is visited; it only
    // collects and tests nothing.
    EachSelectedPasses(x, y, selection, [&](MapUnit& unit) {
      if (unit.IsLeader()) organizations.push_back(unit.Organization());
      return true;
    });
    if (!organizations.empty()) {
      switch (askQuestion(kColumnQuestionTitle, kColumnQuestionText)) {
        // The question is put before anything is altered, so cancelling has nothing to take back.
        case QuestionAnswer::Cancel:
          return Refuse("Column of MARCH cancelled");
        case QuestionAnswer::No:
          entering = false;
          break;
        case QuestionAnswer::Yes:
          break;
      }
    }
  }
  if (!CanColumnOfMarch(x, y, selection)) return false;

  // Taken after the last check that can refuse the hex itself and before the first change, so it
  // holds the state to return to.
  const StackSnapshot before(*this);
  std::vector<HexCoor> redrawn;
  ModeChangeThreatAndUndo(x, y, selection, report);
  LinkedList<HexCoor> changedHexes;
  ToggleColumnOfMarch(x, y, positions, count, changedHexes);
  // A new span is built here because ToggleColumnOfMarch receives the positions and the count and
  // may alter both.
  SpendMarchChangeMoves(x, y, std::span<const int>(positions, count));
  redrawn.push_back(HexCoor(x, y));
  for (const auto* node = changedHexes.Head(); node; node = node->next) redrawn.push_back(node->value);
  for (const HexCoor hex : redrawn) RedrawHex(hex);
  if (organizations.empty()) return true;

  wholeMap = true;
  for (const Item* organization : organizations) {
    // Leaders without an organisation, or with one of a kind no higher than Level2, start no walk
    // over the map.
    if (!organization || organization->Kind() <= ItemKind::Level2) continue;
    if (!WalkOrganizationColumnOfMarch(organization, entering, report, redrawn)) {
      // The reason is copied before the stacks are put back and the hexes redrawn, and set again
      // afterwards, so that nothing called in between can replace the message the player is to
      // see.
      const CharString refusal = ruleMessage;
      before.Restore(*this);
      for (const HexCoor hex : redrawn) RedrawHex(hex);
      ruleMessage = refusal;
      return false;
    }
  }
  return true;
}

// An empty string means success; otherwise the refusal left in ruleMessage is handed back.
CharString Move::TryColumnOfMarch(int x, int y, int* positions, int& count, CharString& report, bool& wholeMap) {
  return DoColumnOfMarch(x, y, positions, count, report, wholeMap) ? CharString() : ruleMessage;
}

// The snapshot belongs to this method because WalkOrganizationColumnOfMarch stops at the first
// refusal and leaves the earlier changes standing for its caller to undo.
bool Move::DoOrganizationColumnOfMarch(const Item* organization, bool entering, CharString& report) {
  const StackSnapshot before(*this);
  std::vector<HexCoor> redrawn;
  if (WalkOrganizationColumnOfMarch(organization, entering, report, redrawn)) return true;
  before.Restore(*this);
  for (const HexCoor hex : redrawn) RedrawHex(hex);
  return false;
}

// Hexes are added to the redrawn list as they change, also when the walk ends in a refusal, so the
// caller knows what to draw again after restoring.
bool Move::WalkOrganizationColumnOfMarch(const Item* organization, bool entering, CharString& report,
                                         std::vector<HexCoor>& redrawn) {
  for (int x = 0; x < unitStacks.Width(); ++x) {
    for (int y = 0; y < unitStacks.Height(); ++y) {
      if (HexSide(x, y, 0) != turnState.side) continue;
      // Candidates are listed before any is changed, because forming or ending a column can alter
      // the stack that is being walked.
      std::vector<UnitNode*> listed;
      for (UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
        const MapUnit& unit = node->value;
        // Child halves are left to their leader half, and units already in the wanted state are
        // passed over, so they pay no movement.
        if (unit.Has(kMarchChild) || unit.Has(kColumnOfMarch) == entering) continue;
        // Left out in advance: CanUnitColumnOfMarch would refuse them, and a single refusal
        // cancels the change for the whole organisation.
        if (entering && (unit.Has(kSkirmish) || unit.Has(kSquadron))) continue;
        listed.push_back(node);
      }
      for (UnitNode* node : listed) {
        MapUnit& unit = node->value;
        if (!organization->IsAncestorOf(unit.Organization())) continue;
        if (!CanUnitColumnOfMarch(unit)) {
          // The hex is added to the message because the unit at fault may stand anywhere on the
          // map.
          ruleMessage = CharString("ERROR: ") + ruleMessage + HexLocationText(x, y);
          return false;
        }
        // The threat check, and whatever it adds to the report, runs only with an enemy in range,
        // and before the unit changes formation.
        if (EnemyWithinModeChangeRange(x, y) && UnitThreatCheck(x, y, unit, false, report)) SaveHex(x, y);
        LinkedList<HexCoor> changedHexes;
        if (entering) {
          BeginColumnOfMarch(x, y, node);
        } else {
          EndColumnOfMarch(x, y, node, changedHexes);
        }
        SpendMarchChangeMovesUnit(unit);
        redrawn.push_back(HexCoor(x, y));
        RedrawHex(HexCoor(x, y));
        // Ending a column can touch other hexes as well; they are recorded along with the unit's
        // own.
        for (const auto* changed = changedHexes.Head(); changed; changed = changed->next) {
          redrawn.push_back(changed->value);
          RedrawHex(changed->value);
        }
      }
    }
  }
  return true;
}
