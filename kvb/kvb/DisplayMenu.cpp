#include "kvb/kvb/DisplayMenu.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <wx/utils.h>

#include "common/platform/MessageSink.h"
#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/HexInfo.h"
#include "kvb/kvb/JumpDialog.h"
#include "kvb/kvb/ProgramFlags.h"
#include "kvb/kvb/display/StackSearch.h"
#include "kvb/kvb/display/ViewCheckMarks.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/organisation/FindDialog.h"
#include "kvb/kvb/organisation/MapLookup.h"
#include "kvb/kvb/organisation/OrgDialog.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "common/xmfc/WaitCursor.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/geometry/MapNavigation.h"

namespace {

// The Highlight submenu's commands are the overlay modes' own.
static_assert(kFirstHighlightCommand == kCmdFirstHighlight && kLastHighlightCommand == kCmdLastHighlight);

bool AltDown() { return wxGetKeyState(WXK_ALT); }

}  // namespace

DisplayMenu::DisplayMenu(bool campaign, int campaignSide) : MeleeMenu(campaign, campaignSide) {
  BindViewSwitches();
  BindHighlightCommands();
  BindHexHighlightCommands();
  BindZoomCommands();
  BindStackCommands();
  BindCheckMarks();
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnJumpDialog(); }, kCmdJumpDialog);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnShowOrganisations(); }, kCmdShowOrganisations);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFind(); }, kCmdFind);
}

// On OK the view jumps to the picked place, which becomes the current hex.
void DisplayMenu::OnJumpDialog() {
  if (!HasView()) return;
  JumpDialog dialog("JumpDialog", this, View());
  if (dialog.ShowModal() != wxID_OK) return;
  Refresh();
  View().JumpToPoint(dialog.PickedPoint());
  RefreshCurrentHex();
}

bool DisplayMenu::OnCreate() {
  if (!MeleeMenu::OnCreate()) return false;
  View().Bind(wxEVT_MOUSEWHEEL, &DisplayMenu::OnMouseWheel, this);
  SetZoomLevel(OptionValue("initial"));
  return true;
}

// Each switch of the forces layers flips and redraws; the options' own change callbacks
// carry the optional ones into the view.
void DisplayMenu::BindViewSwitches() {
  const auto flip = [this](int id, auto flag) {
    Bind(wxEVT_MENU, [this, flag](wxCommandEvent&) {
      bool& on = flag(View());
      on = !on;
      View().RedrawView();
    }, id);
  };
  flip(kCmdUnitsOff, [](MapView& view) -> bool& { return view.unitDisplay.unitsShown; });
  flip(kCmdObjectives, [](MapView& view) -> bool& { return view.showObjectives; });
  flip(kCmdSupplySources, [](MapView& view) -> bool& { return view.unitDisplay.supplySources; });
  flip(kCmdAiOrders, [](MapView& view) -> bool& { return view.unitDisplay.aiOrderShown; });

  const auto invert = [this](int id, const char* option) {
    Bind(wxEVT_MENU, [option](wxCommandEvent&) { SetOption(option, OptionValue(option) == 0 ? 1 : 0); }, id);
  };
  invert(kCmdUnitBases, "bases");
  invert(kCmdLeaderFlags, "flags");
  invert(kCmdCarnage, "carnage");
  invert(kCmdLeadersOnTop, "leaders");
  invert(kCmdDivisionColours, "colors");
  invert(kCmdMapLabels, "labels");
  invert(kCmdMapContours, "contours");
  invert(kCmdMapSlopes, "slopes");
  invert(kCmdHexOutlines, "outlines");

  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ToggleFullScreenMap(); }, kCmdFullScreenMap);
  BindNumberOverlays();
}

// One of the four number overlays at a time: choosing one switches the others off.
void DisplayMenu::BindNumberOverlays() {
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
    SelectNumberOverlay(View(), static_cast<NumberOverlay>(event.GetId() - kCmdMapElevations));
    View().RedrawView();
  }, kCmdMapElevations, kCmdMapUnitStrength);
}

// One handler for the View menu's marks and one for the Highlight submenu's.
void DisplayMenu::BindCheckMarks() {
  const auto mark = [this](wxUpdateUIEvent& event) {
    if (!HasView()) return;
    MapView& view = View();
    const ViewMarksInput input{view, view.unitDisplay.unitsShown, view.unitDisplay.supplySources,
                               view.unitDisplay.aiOrderShown, view.HexHighlights().Kind(), FullScreenMap,
                               [](const std::string& name) { return OptionValue(name); }};
    if (const std::optional<bool> checked = ViewCheckMark(event.GetId(), input)) event.Check(*checked);
  };
  Bind(wxEVT_UPDATE_UI, mark, kCmdFirstView, kCmdLastView);
  Bind(wxEVT_UPDATE_UI, mark, kFirstHighlightCommand, kLastHighlightCommand);
}

void DisplayMenu::BindHighlightCommands() {
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
    switch (event.GetId()) {
      case kCmdOrganisation: OnOrganisationHighlight(); return;
      case kCmdCommandedUnits:
        if (View().overlay.Mode() == kOverlayCommanded) {
          View().ToggleOverlay(kOverlayNone);
        } else {
          ShowAssignmentsOnMap();
        }
        return;
      default: View().ToggleOverlay(event.GetId() - kFirstHighlightCommand);
    }
  }, kFirstHighlightCommand, kLastHighlightCommand);
}

// Each switches its highlight on or off; one that needs data gets it for the current hex.
// Reachable hexes belong to the Movement phase, fire ranges to any phase but Melee.
void DisplayMenu::BindHexHighlightCommands() {
  const auto bind = [this](int id, int kind, std::function<const char*()> refusal) {
    Bind(wxEVT_MENU, [this, kind, refusal](wxCommandEvent&) {
      if (const char* text = refusal()) {
        StatusError(text);
        return;
      }
      if (View().ToggleHexHighlight(kind)) SyncHexHighlight();
    }, id);
  };
  const auto phase = [this] { return Game().turnState.phase; };
  bind(kCmdVisibleHexes, kHighlightVisibleHexes, [] { return nullptr; });
  bind(kCmdCommandRange, kHighlightCommandRange, [] { return nullptr; });
  bind(kCmdReachableHexes, kHighlightReachableHexes, [phase]() -> const char* {
    return phase() == kMovementPhase ? nullptr : "Cannot highlight reachable hexes unless in Movement Phase";
  });
  bind(kCmdFireRange, kHighlightFireRange, [phase]() -> const char* {
    return phase() != kMeleePhase ? nullptr : "Cannot highlight fire range unless in Movement/Fire Phase";
  });
}

// With an organisation highlighted, Alt moves the highlight up to its parent and a plain
// command clears it; the panel's selected units choose the organisation otherwise.
void DisplayMenu::OnOrganisationHighlight() {
  MapView& view = View();
  if (const Item* item = view.overlay.HighlightedItem()) {
    view.HighlightUnit(AltDown() ? item->Parent() : nullptr, nullptr);
  } else {
    RefreshUnitHighlight();
  }
  Panel().Redraw();
}

void DisplayMenu::BindZoomCommands() {
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) { SetZoomLevel(event.GetId() - kCmdZoomExtremeOut); },
       kCmdZoomExtremeOut, kCmdZoomExtremeOut + kZoomLevelCount - 1);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ChangeZoomLevel(SteppedZoomLevel(View().Zoom(), 1, Has3DArt())); },
       kCmdZoomIn);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ChangeZoomLevel(SteppedZoomLevel(View().Zoom(), -1, Has3DArt())); },
       kCmdZoomOut);
}

// A step that leads nowhere leaves the view alone: setting the same level again would
// bring the current hex to the middle.
void DisplayMenu::ChangeZoomLevel(int level) {
  if (level != View().Zoom()) SetZoomLevel(level);
}

void DisplayMenu::SetZoomLevel(int level) {
  if (!IsZoomAvailable(level, Has3DArt())) return;
  Update();
  View().SetZoom(level, AltDown());
}

void DisplayMenu::OnMouseWheel(wxMouseEvent& event) {
  ChangeZoomLevel(WheelZoomLevel(View().Zoom(), event.GetWheelRotation(), OptionValue("wheel") != 0, Has3DArt()));
}

// ---- Next and previous stack ----

void DisplayMenu::BindStackCommands() {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnStack(StackDirection::Next); }, kCmdNextStack);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnStack(StackDirection::Previous); }, kCmdPreviousStack);
}

// The cursor walks on from the hex it stopped at last; its old mark goes when it leaves.
void DisplayMenu::OnStack(StackDirection direction) {
  if (!HasLocalControl()) {
    StatusError("Cannot advance to next stack under Remote Control");
    return;
  }
  if (Game().IsAutomaticWithFow(Game().turnState.side)) {
    StatusError("Next Stack may not be used when FOW is in effect");
    return;
  }
  ClearSightMark();
  RedrawChanges();
  StackSearchResult result;
  {
    WaitCursor wait;
    result = SearchStack(Game(), direction, IsMoveMode(), [this](HexCoor hex) { return IsCommandingHex(hex.x, hex.y); });
  }
  if (result.LeftHex()) View().RedrawHexAndNeighbours(result.from.x, result.from.y);
  if (result.found == HexCoor()) {
    ShowMessage("All units have been considered",
                direction == StackDirection::Next ? "Next Stack Dialog" : "Previous Stack Dialog");
    return;
  }
  GoToHex(result.found.x, result.found.y, 0);
}

// ---- The organisation window and the find dialog ----

void DisplayMenu::CreateChildDialogs() {
  MeleeMenu::CreateChildDialogs();
  orgDialog_ = new OrgDialog("OrgDialog", this, Game());
  orgDialog_->SetCallbacks(std::make_unique<ClassCallbackk<DisplayMenu>>(this, &DisplayMenu::OnOrgSelection),
                           std::make_unique<ClassCallbackk<DisplayMenu>>(this, &DisplayMenu::OnOrgCancel));
}

void DisplayMenu::DestroyChildDialogs() {
  if (orgDialog_) orgDialog_->Destroy();
  orgDialog_ = nullptr;
  MeleeMenu::DestroyChildDialogs();
}

// The tree must not keep the order of battle of the game that was open before.
void DisplayMenu::OrderOfBattleReplaced() {
  MeleeMenu::OrderOfBattleReplaced();
  if (orgDialog_) orgDialog_->Refill();
}

// The tree's organisations show their present strengths.
void DisplayMenu::OnShowOrganisations() {
  Game().RebuildStrengthTallies();
  orgDialog_->ShowOrganisations();
}

void DisplayMenu::OnFind() {
  View().ToggleOverlay(kOverlayNone);
  FindDialog dialog("FindDialog", this, Game());
  if (dialog.ShowModal() != wxID_OK) return;
  GoTo(LookUpFoundItem(Game(), dialog.FoundItem()));
}

void DisplayMenu::OnOrgSelection() { GoTo(LookUpOrganisation(Game(), orgDialog_->SelectedItem())); }

void DisplayMenu::OnOrgCancel() { View().HighlightUnit(nullptr, nullptr); }

// A unit found is selected in the panel once its hex is current; a refusal comes last.
void DisplayMenu::GoTo(const MapLookup& lookup) {
  if (lookup.deselect) Panel().DeselectAll();
  if (lookup.go != MapLookup::Go::kNowhere) ScrollToHex(lookup.hex.x, lookup.hex.y, kCentreScroll);
  if (lookup.go == MapLookup::Go::kUnit) Panel().SelectUnit(lookup.position - 1);
  if (lookup.setHighlight) View().HighlightUnit(lookup.highlighted, nullptr);
  if (!lookup.message.empty()) ShowMessage(lookup.message, lookup.caption);
}
