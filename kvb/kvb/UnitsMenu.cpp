/*
 * Ties the unit commands to the game and the map window. The constructor builds the command
 * objects around one shared command frame and hands the game callbacks that lead back here; the
 * destructor takes those callbacks away again. Menu events pass by their id to the orders object,
 * which runs them and decides whether they are enabled. The artillery dialog lives between
 * CreateChildDialogs and DestroyChildDialogs, and its two callbacks drive the fire targets and the
 * current hex on the map.
 */
#include "kvb/kvb/UnitsMenu.h"

#include "kvb/kvb/UnitsMenuFrame.h"
#include "kvb/kvb/commands/UnitFire.h"
#include "kvb/kvb/commands/UnitMoves.h"
#include "kvb/kvb/commands/UnitOrders.h"
#include "kvb/kvb/dialogs/ArtDialog.h"
#include "kvb/kvb/dialogs/ArtList.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"

// The members are built in the order the header declares them: the command frame first, because
// the other three take a reference to it, and the moves before the orders, which take both.
// Reordering the declarations would hand out references from null pointers.
UnitsMenu::UnitsMenu(bool campaign, int campaignSide)
    : PhaseMenu(campaign, campaignSide),
      commandFrame_(std::make_unique<UnitsMenuFrame>(*this)),
      moves_(std::make_unique<UnitMoves>(Game(), *commandFrame_)),
      fire_(std::make_unique<UnitFire>(Game(), *commandFrame_)),
      orders_(std::make_unique<UnitOrders>(Game(), *commandFrame_, *moves_)) {
  Game().hexRedrawCallback = std::make_unique<ClassCallbackk1<UnitsMenu, HexCoor>>(this, &UnitsMenu::OnUnitsChanged);
  Game().moveRedrawCallback =
      std::make_unique<ClassCallbackk2<UnitsMenu, HexCoor, HexCoor>>(this, &UnitsMenu::OnMarchPartnerMoved);
  // The lambda holds a raw pointer to the command frame, so it must not outlive this object.
  Game().askQuestion = [frame = commandFrame_.get()](const CharString& title, const CharString& text) {
    return frame->AskYesNoCancel(title, text);
  };
  BindCommands();
}

// The game object outlives the layer: its callbacks into the layer go first.
UnitsMenu::~UnitsMenu() {
  Game().hexRedrawCallback.reset();
  Game().moveRedrawCallback.reset();
  Game().askQuestion = nullptr;
}

CommandFrame& UnitsMenu::Commands() const { return *commandFrame_; }

void UnitsMenu::HideCommandWindows() {
  PhaseMenu::HideCommandWindows();
  commandFrame_->HideArtillery();
  // The targets belong to the gun selected in the dialog, so they leave the map along with it.
  View().ClearFireTargets();
}

void UnitsMenu::CreateChildDialogs() {
  PhaseMenu::CreateChildDialogs();
  artDialog_ = new ArtDialog(Game());
  artDialog_->SetCallbacks(std::make_unique<ClassCallbackk<UnitsMenu>>(this, &UnitsMenu::OnArtillerySelection),
                           std::make_unique<ClassCallbackk<UnitsMenu>>(this, &UnitsMenu::OnArtilleryFind));
  artDialog_->Create(this);
}

void UnitsMenu::DestroyChildDialogs() {
  // Runs before the base class destroys its own dialogs. The pointer is then cleared, so
  // Artillery() gives null and later callers skip the dialog.
  if (artDialog_) artDialog_->Destroy();
  artDialog_ = nullptr;
  PhaseMenu::DestroyChildDialogs();
}

void UnitsMenu::OnArtillerySelection() {
  const std::optional<ArtilleryEntry> gun = artDialog_ ? artDialog_->SelectedEntry() : std::nullopt;
  // Stays null without a dialog, without a selected entry, or when the list has no unit for the
  // row; all three take the clearing branch below.
  const MapUnit* unit = gun ? artDialog_->List().UnitAt(artDialog_->List().GetSelection()) : nullptr;
  if (!unit) {
    Refresh();
    Update();
    View().ClearFireTargets();
    RestoreMouseMode();
    return;
  }
  // A unit without an item, or whose item has no weapon, gets range 0; otherwise the range follows
  // from its current load.
  const int range = unit->item && unit->item->Weapon() ? Game().MaxRangeHexes(Count::CurrentLoad(*unit)) : 0;
  View().ShowFireTargets(range, HexCoor(gun->x, gun->y), unit->FacingDirection());
}

void UnitsMenu::OnArtilleryFind() {
  if (const std::optional<ArtilleryEntry> gun = artDialog_ ? artDialog_->SelectedEntry() : std::nullopt) {
    GoToHex(gun->x, gun->y, 0);
  }
}

void UnitsMenu::OnUnitsChanged(HexCoor hex) { orders_->OnUnitsChanged(hex); }

void UnitsMenu::OnMarchPartnerMoved(HexCoor from, HexCoor to) { orders_->OnMarchPartnerMoved(from, to); }

void UnitsMenu::BindCommands() {
  Bind(wxEVT_MENU, &UnitsMenu::OnCommand, this, kCmdToTop, kCmdColumnOfMarch);
  Bind(wxEVT_MENU, &UnitsMenu::OnCommand, this, kCmdMoveDownLeft, kCmdPlaceEnd);
  Bind(wxEVT_MENU, &UnitsMenu::OnCommand, this, kCmdSelectUnits);
  // Just this first id range gets its enabled state from the orders; the ids bound in the two
  // lines above have no update handler here.
  Bind(wxEVT_UPDATE_UI, &UnitsMenu::OnUpdateCommand, this, kCmdToTop, kCmdColumnOfMarch);
}

void UnitsMenu::OnCommand(wxCommandEvent& event) { orders_->Run(event.GetId()); }

void UnitsMenu::OnUpdateCommand(wxUpdateUIEvent& event) { event.Enable(orders_->IsEnabled(event.GetId())); }
