#pragma once

#include <vector>

#include "common/addons/CharString.h"
#include "kvb/kvb/commands/CommandFrame.h"
#include "kvb/src/Units/map/HexCoor.h"

class Control;
class UnitMoves;

// The orders of the Command menu and its hidden keys for the units selected in the current
// hex. Each order refuses without local control or for units of another player, lets the
// rules check and carry it out, and on success takes the steps its command lists: the
// panel, the map, the other computer and the opportunity-fire test.
class UnitOrders {
public:
  UnitOrders(Control& game, CommandFrame& frame, UnitMoves& moves);

  // Runs the command of the menu or key; ids that are not the layer's do nothing.
  void Run(int command);
  // Whether the menu entry of the command can be chosen.
  bool IsEnabled(int command) const;
  // The selection of a facing change draws an opportunity-fire test.
  bool FacingDrawsTripFire(int x, int y, const std::vector<int>& positions) const;

  // The rules changed the units of the hex while carrying out another order.
  void OnUnitsChanged(HexCoor hex);
  // The other half of a column-of-march unit followed it between the hexes.
  void OnMarchPartnerMoved(HexCoor from, HexCoor to);

  // One order of the Command menu and what it works on (see UnitOrders.cpp).
  struct Order;
  struct Context;

private:
  void RunUnitOrder(const Order& order);
  bool BeginOrder(const Order& order, Context& context);
  bool PassesGuards(int command);
  bool ChooseDirection(Context& context);
  bool ChooseFlank(Context& context);
  CharString CallRule(Context& context);
  void RunSuccessSteps(const Context& context, const Order& order);
  void RunColumnOfMarch(const Order& order);
  void RemoveFromMap();
  void ShowArtillery();
  void UndoMovement();
  void MoveByKey(int command);
  void SelectUnits();

  Control& game_;
  CommandFrame& frame_;
  UnitMoves& moves_;
};
