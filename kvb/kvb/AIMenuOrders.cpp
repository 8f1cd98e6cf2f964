#include "kvb/kvb/AIMenu.h"

#include "common/xmfc/WaitCursor.h"
#include "kvb/kvb/ai/OrderDialog.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/src/Ai/control/Control.h"

void AIMenu::BindOrderCommands() {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnOrdersPlaced(); }, kCmdOrdersPlaced);
}

void AIMenu::CreateOrderWindow() {
  orderWindow_ = new OrderDialog(this, Game());
  orderWindow_->SetCallbacks(std::make_unique<ClassCallbackk<AIMenu>>(this, &AIMenu::ShowSelectedOrder),
                             std::make_unique<ClassCallbackk<AIMenu>>(this, &AIMenu::PlaceEditedOrders));
}

void AIMenu::DestroyOrderWindow() {
  if (orderWindow_) orderWindow_->Destroy();
  orderWindow_ = nullptr;
}

// A window hidden while its orders wait would take the map's clicks unseen, and its orders
// name the organisations of a game that may be closed next: hiding it ends the wait as
// Cancel does. The order stays queued in the game and is offered again.
void AIMenu::HideOrderWindow() {
  if (orderWindow_) orderWindow_->Cancel();
}

bool AIMenu::OfferOrdersForDecision() {
  AiOrder order;
  LinkedList<AiOrder> subOrders;
  bool waiting = false;
  {
    const WaitCursor wait;
    waiting = Game().ProcessOrderQueue(order, subOrders);
  }
  if (waiting) orderWindow_->ShowOrders(order, subOrders);
  return waiting;
}

bool AIMenu::TakeOrderDestination(HexCoor hex) {
  if (!orderWindow_ || !orderWindow_->IsActive()) return false;
  orderWindow_->SetDestination(hex);
  View().RedrawView();
  SetCurrentHex(hex.x, hex.y);
  return true;
}

// The order shows from its organisation's leader, or from where its summary has none.
void AIMenu::ShowSelectedOrder() {
  if (!orderWindow_->IsActive()) {
    Refresh();
    View().ShowAIOrder(AiOrder());
    return;
  }
  const AiOrder order = orderWindow_->SelectedOrder();
  View().ShowAIOrder(order);
  const HexGrid& grid = Game().grid;
  const HexCoor location = Game().orderLists.summaries.Peek(order.organization).leaderHex;
  if (grid.IsOnMap(location.x, location.y)) View().ScrollToHex(location.x, location.y, 0);
  if (grid.IsOnMap(order.destination.x, order.destination.y)) {
    SetCurrentHex(order.destination.x, order.destination.y);
  } else if (grid.IsOnMap(location.x, location.y)) {
    SetCurrentHex(location.x, location.y);
  }
}

void AIMenu::PlaceEditedOrders() {
  Game().PlaceOrders(orderWindow_->Order(), orderWindow_->SubOrders());
  QueueEvent(new wxCommandEvent(wxEVT_MENU, kCmdOrdersPlaced));
}

void AIMenu::OnOrdersPlaced() {
  ClearSightMark();
  StartAI();
  UpdateStatusText();
}
