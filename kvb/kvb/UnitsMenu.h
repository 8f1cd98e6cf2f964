#pragma once

#include <memory>

#include "kvb/kvb/PhaseMenu.h"
#include "kvb/src/Units/map/HexCoor.h"

class ArtDialog;
class CommandFrame;
class UnitFire;
class UnitMoves;
class UnitOrders;
class UnitsMenuFrame;
class wxCommandEvent;
class wxUpdateUIEvent;

// The layer of the Command menu: orders to the units selected in the current hex, and the
// moves and fire the map clicks and the keypad call for. The orders themselves live in
// the commands folder and reach the frame through the command frame seam.
class UnitsMenu : public PhaseMenu {
public:
  UnitsMenu(bool campaign, int campaignSide);
  ~UnitsMenu() override;

  void HideCommandWindows() override;
  void CreateChildDialogs() override;
  void DestroyChildDialogs() override;

  // The seam the commands talk to the frame through.
  CommandFrame& Commands() const;
  UnitMoves& Moves() const { return *moves_; }
  UnitFire& Fire() const { return *fire_; }
  // The modeless artillery dialog; null before the frame makes its dialogs and after they go.
  ArtDialog* Artillery() const { return artDialog_; }

  // The rules changed the units of a hex on their own while carrying out another order.
  void OnUnitsChanged(HexCoor hex);
  // The other half of a column-of-march unit followed it.
  void OnMarchPartnerMoved(HexCoor from, HexCoor to);

private:
  void BindCommands();
  void OnCommand(wxCommandEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);
  // The artillery dialog's selected gun shows its fire targets; without one the map drops
  // them and goes back to its mouse mode.
  void OnArtillerySelection();
  // The selected gun's hex becomes current and comes into view.
  void OnArtilleryFind();

  std::unique_ptr<UnitsMenuFrame> commandFrame_;
  std::unique_ptr<UnitMoves> moves_;
  std::unique_ptr<UnitFire> fire_;
  std::unique_ptr<UnitOrders> orders_;
  ArtDialog* artDialog_ = nullptr;  // a window of the frame, destroyed with the child dialogs
};
