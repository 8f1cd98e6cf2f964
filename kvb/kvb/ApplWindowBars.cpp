// The frame's bars and layout: the menu bar built from its layout, the status line, the
// Turn and A/I menus' texts, the toolbar and the client area's layout.
#include "kvb/kvb/ApplWindow.h"

#include <wx/display.h>
#include <wx/menu.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "common/addons/Auxiliary.h"
#include "common/addons/Logging.h"
#include "common/addons/StartupValues.h"
#include "common/xmfc/WxText.h"
#include "kvb/kvb/FrameLayout.h"
#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/HexInfo.h"
#include "kvb/kvb/ProgramFlags.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/toolbar/FrameToolBar.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

bool FolderExists(const CharString& folder) { return LocateFile(folder.c_str()).has_value(); }

wxMenu* BuildMenu(const std::vector<MenuNode>& entries) {
  auto* menu = new wxMenu();
  for (const MenuNode& entry : entries) {
    switch (entry.kind) {
      case MenuNode::Kind::Item:
        menu->Append(ToolkitCommandId(entry.id), FromAnsi(entry.label), FromAnsi(entry.prompt));
        break;
      case MenuNode::Kind::CheckItem:
        menu->AppendCheckItem(ToolkitCommandId(entry.id), FromAnsi(entry.label), FromAnsi(entry.prompt));
        break;
      case MenuNode::Kind::Separator: menu->AppendSeparator(); break;
      case MenuNode::Kind::Popup: menu->AppendSubMenu(BuildMenu(entry.children), FromAnsi(entry.label)); break;
    }
  }
  return menu;
}

wxMenuBar* BuildMenuBar(const MenuBarLayout& layout) {
  auto* bar = new wxMenuBar();
  for (const MenuNode& popup : layout) bar->Append(BuildMenu(popup.children), FromAnsi(popup.label));
  return bar;
}

}  // namespace

void ApplWindow::BuildMenu() {
  menuLayout_ = MainMenuLayout();
  MenuPruningInput input;
  input.campaign = campaign_;
  input.has3DArt = has3DArt_;
  input.musicFolderExists = FolderExists(musicFolder_);
  input.backgroundFolderExists = FolderExists(backFolder_);
  input.siegeTitle = IsSiegeTitle();
  input.hasArcherStakes = titleSwitches.hasArcherStakes;
  input.gameId = gameId;
  const MenuPruning pruning = MainMenuPruning(input);
  ApplyMenuPruning(menuLayout_, pruning);
  menuBar_ = BuildMenuBar(menuLayout_);
  SetMenuBar(menuBar_);
  if (pruning.musicOffForThisRun) {
    // Music is off for this run only: the player's own choice is what gets saved.
    musicOffForThisRun_ = true;
    savedMusicChoice_ = MusicOption();
    SetMusicOption(false);
  }
  SetAIMenuText();
}

// ---- Status line and menus ----

void ApplWindow::SetStatusText(const CharString& text) { wxFrame::SetStatusText(FromAnsi(text.c_str()), 0); }

void ApplWindow::UpdateStatusText() {
  CharString text;
  GetStatusText(text);
  SetStatusText(text);
}

void ApplWindow::StatusError(const CharString& text) {
  SetStatusText(text);
  if (mapView_->beep) wxBell();
}

void ApplWindow::SetTurnMenuText() {
  const TurnMenuText turn = TurnMenuTextFor(game_->ruleFlags);
  menuBar_->SetMenuLabel(1, turn.caption);
  ReplaceMenuItemId(turn.replacedId, turn.nextId);
  toolBar_->ReplaceButtonId(turn.replacedId, turn.nextId);
}

// The item keeps its place, its label and its kind and takes the new id.
void ApplWindow::ReplaceMenuItemId(int oldId, int newId) {
  wxMenu* menu = nullptr;
  wxMenuItem* item = menuBar_->FindItem(oldId, &menu);
  if (!item || !menu) return;
  const wxMenuItemList& items = menu->GetMenuItems();
  const int position = items.IndexOf(item);
  const wxString label = item->GetItemLabel();
  const wxItemKind kind = item->GetKind();
  menu->Destroy(item);
  menu->Insert(position, newId, label, wxEmptyString, kind);
  if (MenuNode* node = FindMenuItem(menuLayout_, oldId)) node->id = newId;
}

void ApplWindow::SetAIMenuText() {
  const std::vector<std::string> labels = AiMenuLabels(sideNames[0].c_str(), sideNames[1].c_str());
  for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
    const int id = kCmdSideAManual + i;
    if (menuBar_->FindItem(id)) menuBar_->SetLabel(id, FromAnsi(labels[i]));
    if (MenuNode* node = FindMenuItem(menuLayout_, id)) node->label = labels[i];
  }
}

// ---- Toolbar ----

// The toolbar is built at its size and with its button set; the client area follows.
void ApplWindow::SetToolBarType(int type) {
  toolBarType_ = type;
  CreateToolBar();
  LayOut();
}

void ApplWindow::SetToolBarCategory(int category) {
  toolBarCategory_ = category;
  CreateToolBar();
  LayOut();
}

// A new bar replaces the old one whole; its Next button sends the command the game's rules choose.
void ApplWindow::CreateToolBar() {
  toolBar_ = std::make_unique<FrameToolBar>(*this, toolBarType_, toolBarCategory_);
  const TurnMenuText turn = TurnMenuTextFor(game_->ruleFlags);
  toolBar_->ReplaceButtonId(turn.replacedId, turn.nextId);
}

// The static bar breaks at places that depend on the active window's state and the
// screen's width; without an active window it counts as maximized.
void ApplWindow::WrapToolBar(int cx) {
  ToolBarPlacement placement;
  placement.screenWidth = wxDisplay(0u).GetGeometry().width;
  wxWindow* active = wxGetActiveWindow();
  const auto* window = active ? dynamic_cast<const wxTopLevelWindow*>(wxGetTopLevelParent(active)) : nullptr;
  if (window) {
    placement.maximized = window->IsMaximized();
  } else if (toolBar_->Shape().kind != ToolBarKind::Drawn) {
    Log(LogDestination::EngineLog, false, LogKind::Warning, kLogIdWindowPlacement, FWN_HERE,
        "in %s(), unable to get active window, by default assuming window placement SW_SHOWMAXIMIZED",
        FWN_FUNCTION_NAME);
  }
  toolBar_->Wrap(cx, placement);
}

// ---- Layout ----

void ApplWindow::ToggleFullScreenMap() {
  FullScreenMap = !FullScreenMap;
  LayOut();
}

void ApplWindow::OnSize(wxSizeEvent&) {
  if (IsIconized()) return;
  LayOut();
}

// The status bar is outside the client area here and the toolbar across its top, so the
// layout starts under the toolbar and ends at the client area's bottom.
void ApplWindow::LayOut() {
  if (!mapView_ || !panel_ || !toolBar_) return;
  const wxSize client = GetClientSize();
  WrapToolBar(client.x);
  ClientLayoutInput input;
  input.width = client.x;
  input.height = client.y;
  input.toolBarBottom = toolBar_->Bottom();
  input.fullScreenMap = FullScreenMap;
  input.panelPosition = panel_->Position();
  const ClientLayout layout = LayOutClient(input);
  // A client area lower than the bars leaves the map and the panel no room, never less.
  const auto place = [](wxWindow& window, const ClientRect& rect) {
    window.SetSize(rect.x, rect.y, std::max(0, rect.width), std::max(0, rect.height));
  };
  place(*mapView_, layout.map);
  panel_->Show(layout.panelShown && !gameWindowsHidden_);
  if (layout.panel) place(*panel_, *layout.panel);
}
