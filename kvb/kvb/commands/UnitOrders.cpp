/*
 * Turns a command id into an order for the selected units. Run looks the id up in a table that
 * pairs each common order with its refusal text and its follow-up steps. Such an order fills a
 * Context with hex and selection, asks for a direction or flank where one is needed, calls the
 * matching rule in Control and, if the rule returns no refusal, runs the listed steps in sequence.
 * Column of march takes its own route because it can succeed in part. Commands outside the table
 * go to their own methods or to movement by key.
 */
#include "kvb/kvb/commands/UnitOrders.h"

#include <algorithm>

#include "kvb/kvb/commands/Selection.h"
#include "kvb/kvb/commands/UnitMoves.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/WeatherPeriod.h"

// The steps an order takes after the rules carried it out, in the order given.
enum class UnitOrders::Step {
  Modified,             // the battle is marked modified
  PanelRedraw,          // the panel is redrawn
  PanelSelect,          // the panel shows the hex with the selection
  Sync,                 // the hex highlight follows, while reachable hexes or fire range are shown
  SyncReachable,        // the same, only while reachable hexes are shown
  RedrawHex,            // the hex is redrawn
  PostOrder,            // the units' order goes to the other computer
  PostUnits,            // the hex's units go to the other computer
  Threat,               // the threat text, when there is one, in a box
  TestTripFire,             // the opportunity-fire test
  TestTripFireFacing,       // the same, when the facing change draws one
  TestTripFireUnlessLeaders,  // the same, unless only leaders are selected
  TestTripFireIfSkirmished,   // the same, when every unit was skirmishing before the order
  SelectTop,            // the panel selects the stack's first row
  SelectBottom,         // the panel selects the stack's last row
  SelectCurrent,        // the hex is current with the selection
  MiningEffect,         // the sappers' fire effect toward the mined wall
  FlankMove,            // the units that went into the flank hex are shown and sent
};

namespace {

using enum UnitOrders::Step;

}  // namespace

// One order of the common frame: its command, the refusal without local control and the
// steps after success.
struct UnitOrders::Order {
  // Key of the table. FindOrder compares it with the id that Run receives.
  int command;
  const char* remoteRefusal;
  // Run from first to last, so the sequence matters: a trip fire test placed after PostOrder
  // happens when the other computer has already been sent the order.
  std::vector<Step> steps;
};

// What one order works on: the hex and the selection, and what the rules hand back.
struct UnitOrders::Context {
  int command = 0;
  int x = 0;
  int y = 0;
  // Stack positions, not panel rows. CallRule may shorten the list, and the success steps then
  // work with what is left.
  std::vector<int> positions;
  // Filled by those rules that take it. Empty means there is nothing to show.
  CharString threat;
  HexDirection direction = HexDirection::None;
  // Stays at (-1, -1) unless ChooseFlank finds a hex, and the FlankMove step does nothing in that
  // case.
  HexCoor flank{-1, -1};
  // Has to be noted before the skirmish rule runs, because the rule changes the very state it
  // records.
  bool allSkirmishedBefore = false;
  // Set by the column of march rule when it refuses but has already changed some units.
  bool partlyDone = false;
};

namespace {

constexpr const char* kChangeUnits = "Cannot change units while under Remote Control";
constexpr const char* kMoveUnits = "Cannot move units while under Remote Control";
constexpr const char* kChangeFormation = "Cannot change formation while under Remote Control";
constexpr const char* kChangeRepair = "Cannot change repairing while under Remote Control";

// A new order needs both an entry here and a case in CallRule. Without the case CallRule returns
// an empty text, which counts as success, and the steps would run although no rule did.
const std::vector<UnitOrders::Order>& Orders() {
  // Built once, on the first call, and not changed afterwards. FindOrder hands out pointers into
  // it, so the vector must stay as it is while the program runs.
  static const std::vector<UnitOrders::Order> orders{
      {kCmdToTop, kChangeUnits, {Modified, SelectTop, Sync, PostUnits}},
      {kCmdToBottom, kChangeUnits, {Modified, SelectBottom, SyncReachable, PostUnits}},
      {kCmdTurnClockwise, kMoveUnits, {PanelRedraw, Sync, RedrawHex, PostOrder, TestTripFireFacing, Modified}},
      {kCmdTurnCounterclockwise, kMoveUnits, {PanelRedraw, Sync, RedrawHex, PostOrder, TestTripFireFacing, Modified}},
      {kCmdAboutFace, kMoveUnits, {PanelSelect, Sync, RedrawHex, PostOrder, TestTripFireFacing, Modified}},
      {kCmdChangeFormation, kChangeFormation,
       {Modified, PanelRedraw, Sync, RedrawHex, PostOrder, Threat, TestTripFireUnlessLeaders}},
      {kCmdColumnOfMarch, kChangeFormation, {Modified, PanelSelect, Sync, RedrawHex, PostOrder, TestTripFire}},
      {kCmdSkirmish, "Cannot change skirmish while under Remote Control",
       {Modified, SelectCurrent, PostOrder, TestTripFireIfSkirmished}},
      {kCmdSapper, "Cannot change to/from sapper while under Remote Control",
       {Modified, PanelRedraw, RedrawHex, PostOrder, MiningEffect, Threat, TestTripFire}},
      {kCmdBlock, "Cannot change block while under Remote Control",
       {Modified, PanelRedraw, Sync, RedrawHex, PostOrder, Threat, TestTripFire}},
      {kCmdExtendedLine, "Cannot change extended line while under Remote Control",
       {Modified, PanelSelect, RedrawHex, PostOrder, FlankMove, Threat, TestTripFire}},
      {kCmdOpenOrder, "Cannot change open order while under Remote Control",
       {Modified, PanelRedraw, Sync, RedrawHex, PostOrder, Threat, TestTripFire}},
      {kCmdCharge, "Cannot change to charging under Remove Control",
       {Modified, PanelRedraw, SyncReachable, RedrawHex, PostOrder, Threat, TestTripFire}},
      {kCmdBreastworks, "Cannot construct breastworks under Remote Control",
       {Modified, PanelRedraw, Sync, RedrawHex, PostOrder, TestTripFire}},
      {kCmdArcherStakes, "Cannot deploy or remove archer stakes under Remote Control",
       {Modified, PanelRedraw, Sync, RedrawHex, PostOrder, TestTripFire}},
      {kCmdLadders, "Cannot change to/from ladder while under Remote Control",
       {Modified, PanelRedraw, RedrawHex, PostOrder}},
      {kCmdRepairBridge, kChangeRepair, {Modified, PanelRedraw, Sync, RedrawHex, PostOrder, TestTripFire}},
      {kCmdRepairWall, kChangeRepair, {Modified, PanelRedraw, RedrawHex, PostOrder, TestTripFire}},
      {kCmdPlaceHome, kMoveUnits, {RedrawHex, PostOrder, Modified}},
      {kCmdPlaceEnd, kMoveUnits, {RedrawHex, PostOrder, Modified}},
  };
  return orders;
}

const UnitOrders::Order* FindOrder(int command) {
  const auto& orders = Orders();
  const auto found = std::find_if(orders.begin(), orders.end(), [command](const auto& o) { return o.command == command; });
  // Null means the command is not a common order, and Run then tries its other commands.
  return found == orders.end() ? nullptr : &*found;
}

const char* DirectionDialogTitle(int command) {
  switch (command) {
    case kCmdBreastworks: return "Breastworks Dialog";
    case kCmdLadders: return "Ladders Dialog";
    // Mining falls to the default, as it is the third and last command for which ChooseDirection
    // asks for a title.
    default: return "Mining Dialog";
  }
}

}  // namespace

UnitOrders::UnitOrders(Control& game, CommandFrame& frame, UnitMoves& moves)
    : game_(game), frame_(frame), moves_(moves) {}

void UnitOrders::Run(int command) {
  // The table comes first; the switch below sees just the ids that have no entry in it.
  if (const Order* order = FindOrder(command)) {
    if (command == kCmdColumnOfMarch) {
      RunColumnOfMarch(*order);
    } else {
      RunUnitOrder(*order);
    }
    return;
  }
  switch (command) {
    case kCmdRemoveFromMap: RemoveFromMap(); break;
    case kCmdArtilleryDialog: ShowArtillery(); break;
    case kCmdUndoMovement: UndoMovement(); break;
    case kCmdSelectUnits: SelectUnits(); break;
    default:
      // The key moves are recognised by range, so their ids must be consecutive from
      // kCmdMoveDownLeft to kCmdMoveUpRight. An id outside the range is ignored.
      if (command >= kCmdMoveDownLeft && command <= kCmdMoveUpRight) MoveByKey(command);
      break;
  }
}

// Both conditions are tested again when the order runs, in RunColumnOfMarch and PassesGuards, so a
// command that arrives by key is held to them too. The weather test for archer stakes is made
// there alone, so the menu entry can be enabled while the order is refused.
bool UnitOrders::IsEnabled(int command) const {
  if (command == kCmdColumnOfMarch) return game_.GetPdtTable()->HasMarchThresholds();
  if (command == kCmdArcherStakes) return game_.GetPdtTable()->archerStakes.allowed;
  return true;
}

// A selection that is not entirely skirmishers draws the test at once. Skirmishers escape it if
// they are all leaders, or if they are few and the optional rule protects them.
bool UnitOrders::FacingDrawsTripFire(int x, int y, const std::vector<int>& positions) const {
  if (!game_.AllSelectedSkirmishers(x, y, positions)) return true;
  if (game_.AllSelectedLeaders(x, y, positions)) return false;
  // Small means at most an eighth of the stacking limit. With a limit of 1000, a strength of 125
  // is small and 126 is not.
  const bool smallEnough = game_.SelectionUnitStrength(x, y, positions) <= game_.GetPdtTable()->stacking.maxStacking / 8;
  // Both parts must hold. A small group without the optional rule still draws the test, and so
  // does a large group with it.
  return !(smallEnough && game_.ruleFlags.Has(OptionalRule::NoOpportunityFireAgainstSkirmishers));
}

// ---- The common frame ----

void UnitOrders::RunUnitOrder(const Order& order) {
  Context context;
  // The sequence matters, since BeginOrder fills the context that the two choices read. For
  // commands they do not concern, the choices return true without asking. A false from any of the
  // three ends the order before a rule has run.
  if (!BeginOrder(order, context) || !ChooseDirection(context) || !ChooseFlank(context)) return;
  const CharString refusal = CallRule(context);
  if (refusal.Length() != 0) {
    frame_.StatusError(refusal);
    return;
  }
  RunSuccessSteps(context, order);
}

// The tests every order makes before its own: local control, its guards, the selection
// and the units' owner.
bool UnitOrders::BeginOrder(const Order& order, Context& context) {
  if (!frame_.HasLocalControl()) {
    frame_.StatusError(order.remoteRefusal);
    return false;
  }
  if (!PassesGuards(order.command)) return false;
  // The sight mark is cleared only after local control and the guards have passed, so a refusal by
  // either leaves it on the map.
  frame_.ClearSightMark();
  const HexCoor hex = frame_.CurrentHex();
  context.command = order.command;
  context.x = hex.x;
  context.y = hex.y;
  context.positions = PositionsOfRows(frame_.SelectedRows());
  // ChooseFlank takes the first selected position without a test of its own, so an empty selection
  // has to be stopped here.
  if (order.command == kCmdExtendedLine && context.positions.empty()) {
    frame_.StatusError("No units have been selected to change extended line");
    return false;
  }
  if (!frame_.IsCommandingUnits(context.positions, context.x, context.y)) {
    frame_.StatusError(kNotCommandingUnits);
    return false;
  }
  return true;
}

// Archer stakes are the one command with guards here. The scenario's permission is tested before
// the weather, so its message wins when both forbid them.
bool UnitOrders::PassesGuards(int command) {
  const PdtTable& table = *game_.GetPdtTable();
  if (command == kCmdArcherStakes) {
    if (!table.archerStakes.allowed) {
      frame_.StatusError("The PDT doesn't currently allow the use of archer stakes in this Scenario");
      return false;
    }
    if (table.WeatherHasFlag(kWeatherNoArcherStakes, game_.weatherPeriod)) {
      frame_.StatusError("Current weather does not permit the use of archer stakes");
      return false;
    }
  }
  return true;
}

// Breastworks, ladders and mining: the pre-check, then the player's direction unless the
// units already do the work and the rules end it.
bool UnitOrders::ChooseDirection(Context& context) {
  const int command = context.command;
  // Other commands pass straight through and keep the direction None.
  if (command != kCmdBreastworks && command != kCmdLadders && command != kCmdSapper) return true;
  bool noDirectionNeeded = false;
  DirectionSet offered;
  CharString refusal;
  if (command == kCmdBreastworks) {
    refusal = game_.CanStartBreastworks(context.x, context.y, context.positions, noDirectionNeeded, offered);
  } else if (command == kCmdLadders) {
    refusal = game_.CanDeployLadders(context.x, context.y, context.positions, noDirectionNeeded, offered);
  } else {
    // For mining the offered directions are collected here, while for breastworks and ladders the
    // set is passed to the rules empty. Next eventually makes the direction invalid, which ends
    // the loop.
    for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
      HexCoor neighbour;
      if (game_.grid.Neighbor(direction, context.x, context.y, neighbour) &&
          game_.HasDestroyedWallOrTower(neighbour.x, neighbour.y)) {
        // Each direction is a bit, so the new one is combined with those already found rather than
        // replacing them.
        offered = DirectionSet(offered.Bits() | direction.Value());
      }
    }
    if (offered.IsEmpty()) {
      frame_.StatusError("There are no fort walls are to conduct mining operations against");
      return false;
    }
    refusal = game_.CanStartMining(context.x, context.y, context.positions, noDirectionNeeded, offered);
  }
  if (refusal.Length() != 0) {
    frame_.StatusError(refusal);
    return false;
  }
  // The rule gets a direction even when the player is not asked: Up for mining, None for
  // breastworks and ladders. A choice made below replaces it.
  context.direction = command == kCmdSapper ? HexDirection::Up : HexDirection::None;
  if (noDirectionNeeded) return true;
  const std::optional<HexDirection> chosen = frame_.ChooseDirection(offered, DirectionDialogTitle(command));
  // A cancelled dialog ends the order silently; no status text is written.
  if (!chosen || !chosen->IsValid()) return false;
  context.direction = *chosen;
  return true;
}

// Extended line: the pre-check, then the flank, unless every unit is in extended line
// already and joins its line back.
bool UnitOrders::ChooseFlank(Context& context) {
  if (context.command != kCmdExtendedLine) return true;
  const CharString refusal = game_.ExtendedLineRefusal(context.x, context.y, context.positions);
  if (refusal.Length() != 0) {
    frame_.StatusError(refusal);
    return false;
  }
  // Returning here leaves the flank at (-1, -1), so the rule is called without a flank hex.
  if (game_.AllSelectedInExtendedLine(context.x, context.y, context.positions)) return true;
  const UnitNode* first = UnitAtPosition(game_.unitStacks.At(context.x, context.y), context.positions.front());
  // The dialog is based on the facing of the first selected unit, or on Up when no unit is found
  // at that position.
  const HexDirection facing(first != nullptr ? first->value.facing.Bits() : HexDirection::Up.Value());
  const std::optional<HexDirection> chosen = frame_.ChooseFlankDirection(facing);
  if (!chosen) return false;
  // Neighbor writes the chosen hex into the context, where CallRule and the FlankMove step pick it
  // up. If there is no hex on that side the order ends before the rule runs.
  if (!game_.grid.Neighbor(*chosen, context.x, context.y, context.flank)) {
    frame_.StatusError("No valid hex");
    return false;
  }
  return true;
}

// Column of march may keep part of the change when it is refused part way: the refusal is
// shown, and the steps of success still run for what was changed.
void UnitOrders::RunColumnOfMarch(const Order& order) {
  // Ends without a message when the table has no march thresholds, the same condition by which
  // IsEnabled disables the menu entry.
  if (!game_.GetPdtTable()->HasMarchThresholds()) return;
  Context context;
  if (!BeginOrder(order, context)) return;
  const CharString refusal = CallRule(context);
  if (refusal.Length() != 0) {
    frame_.StatusError(refusal);
    // A refusal with nothing changed stops here. With a partial change the steps must still run,
    // or the panel, the map and the other computer would keep the old state.
    if (!context.partlyDone) return;
  }
  RunSuccessSteps(context, order);
  // Reached with a text only after a partial change. The refusal is repeated in the status line
  // and also put in a box, once the display shows what was changed.
  if (refusal.Length() != 0) {
    frame_.StatusError(refusal);
    frame_.ShowMessage(refusal, "Column of March");
  }
  // The table entry of this order has no Threat step. The threat is shown here instead, so that it
  // comes after the refusal box.
  if (context.threat.Length() != 0) frame_.ShowMessage(context.threat, "Threat Effect");
}

// Calls the one rule that belongs to the command. An empty result means success and any other text
// is the refusal to show. Besides the result, a rule may leave a threat text, a shorter selection
// or the partly done mark in the context for the steps that follow.
CharString UnitOrders::CallRule(Context& context) {
  const int command = context.command;
  const int x = context.x;
  const int y = context.y;
  std::vector<int>& positions = context.positions;
  // Used by the two rules that take a plain array. They receive the number selected and hand back
  // the number that remains.
  int count = static_cast<int>(positions.size());
  switch (command) {
    case kCmdToTop: return game_.TryUnitsToTop(x, y, positions);
    case kCmdToBottom: return game_.TryUnitsToBottom(x, y, positions);
    case kCmdTurnClockwise: return game_.TryTurnClockwise(x, y, positions);
    case kCmdTurnCounterclockwise: return game_.TryTurnCounterclockwise(x, y, positions);
    case kCmdAboutFace: return game_.TryAboutFace(x, y, positions);
    case kCmdChangeFormation: return game_.TryChangeFormation(x, y, positions, context.threat);
    case kCmdBlock: return game_.TryBlock(x, y, positions, context.threat);
    case kCmdOpenOrder: return game_.TryOpenOrder(x, y, positions, context.threat);
    case kCmdCharge: return game_.TryCharge(x, y, positions, context.threat);
    case kCmdSkirmish: {
      // Taken before the call, because afterwards it would describe the new state and the
      // TestTripFireIfSkirmished step would decide on the wrong one.
      context.allSkirmishedBefore = game_.AllSelectedSkirmishers(x, y, positions);
      const CharString refusal = game_.TrySkirmishers(x, y, positions.data(), count);
      // If 3 units were selected and count comes back as 2, the third position is dropped. A
      // negative count is treated as 0, which leaves the list empty.
      positions.resize(static_cast<std::size_t>(std::max(count, 0)));
      return refusal;
    }
    case kCmdColumnOfMarch: {
      const CharString refusal = game_.TryColumnOfMarch(x, y, positions.data(), count, context.threat, context.partlyDone);
      positions.resize(static_cast<std::size_t>(std::max(count, 0)));
      return refusal;
    }
    case kCmdExtendedLine: return game_.TryExtendedLine(x, y, positions, context.flank, context.threat);
    case kCmdBreastworks: return game_.TryBreastworks(x, y, positions, context.direction);
    case kCmdArcherStakes: return game_.TryArcherStakes(x, y, positions);
    case kCmdLadders: return game_.TryUseLadders(x, y, positions, context.direction);
    case kCmdSapper: return game_.TrySapper(x, y, positions, context.threat, context.direction);
    case kCmdRepairBridge:
    // Both repairs use the same toggle. They differ in their table entries: the bridge order also
    // updates the highlight, the wall order does not.
    case kCmdRepairWall: return game_.TryToggleRepair(x, y, positions);
    case kCmdPlaceHome: return game_.TryChangePositionHome(x, y, positions);
    case kCmdPlaceEnd: return game_.TryChangePositionEnd(x, y, positions);
    default: return CharString();
  }
}

void UnitOrders::RunSuccessSteps(const Context& context, const Order& order) {
  const int x = context.x;
  const int y = context.y;
  // Computed once from the positions left after the rule, and shared by the steps that restore the
  // selection.
  const std::vector<int> rows = RowsOfPositions(context.positions);
  // Read before the first step, so that a step which changes the display cannot alter what the
  // later Sync steps decide.
  const CommandFrame::Highlight highlight = frame_.HighlightShown();
  const auto tripFire = [&] { frame_.CheckTripFire(HexCoor(-1, -1), HexCoor(x, y), true); };
  // The old selection is removed first, so the row asked for ends up as the only one. The panel is
  // then set from the rows it reports as selected, not from the rows of the order, which may be
  // out of date once the stack is rearranged.
  const auto selectOnly = [&](int row) {
    frame_.PanelDeselectAll();
    frame_.PanelSelectUnit(row);
    frame_.PanelSetHexSelect(x, y, frame_.SelectedRows());
  };
  for (const Step step : order.steps) {
    switch (step) {
      case Modified: frame_.SetModified(true); break;
      case PanelRedraw: frame_.PanelRedraw(); break;
      case PanelSelect: frame_.PanelSetHexSelect(x, y, rows); break;
      // Reachable hexes and fire range both follow the selection here. SyncReachable below leaves
      // a displayed fire range as it is.
      case Sync:
        if (highlight == CommandFrame::Highlight::ReachableHexes || highlight == CommandFrame::Highlight::FireRange) {
          frame_.SyncSelection();
        }
        break;
      case SyncReachable:
        if (highlight == CommandFrame::Highlight::ReachableHexes) frame_.SyncSelection();
        break;
      case RedrawHex: frame_.RedrawHex(x, y); break;
      case PostOrder: frame_.PostUnitOrder(x, y); break;
      case PostUnits: frame_.PostHexUnits(x, y); break;
      case Threat:
        if (context.threat.Length() != 0) frame_.ShowMessage(context.threat, "Threat Effect");
        break;
      case TestTripFire: tripFire(); break;
      case TestTripFireFacing:
        // Asked after the turn has been made, with the positions as the rule left them.
        if (FacingDrawsTripFire(x, y, context.positions)) tripFire();
        break;
      case TestTripFireUnlessLeaders:
        if (!game_.AllSelectedLeaders(x, y, context.positions)) tripFire();
        break;
      case TestTripFireIfSkirmished:
        if (context.allSkirmishedBefore) tripFire();
        break;
      case SelectTop: selectOnly(0); break;
      // Rows count from 0, so a stack of 5 selects row 4.
      case SelectBottom: selectOnly(game_.unitStacks.At(x, y).Count() - 1); break;
      case SelectCurrent: frame_.SetCurrentHexSelect(x, y, rows); break;
      case MiningEffect: {
        HexCoor wall;
        game_.grid.Neighbor(context.direction, x, y, wall);
        // Position 0 stands in when the selection is empty, since front must not be called on an
        // empty list.
        const int first = context.positions.empty() ? 0 : context.positions.front();
        frame_.ShowFireEffectAt(x, y, first, wall.x, wall.y);
        break;
      }
      case FlankMove:
        // Skipped when no flank was chosen or when it is the hex of the order. The order's own hex
        // has its RedrawHex and PostOrder steps earlier in the list, so just the flank hex is left
        // to redraw and send.
        if (context.flank.x != -1 && context.flank != HexCoor(x, y)) {
          frame_.PlaySelectionMoveSound(x, y, context.positions);
          frame_.RedrawHex(context.flank.x, context.flank.y);
          frame_.PostHexUnits(context.flank.x, context.flank.y);
        }
        break;
    }
  }
}
