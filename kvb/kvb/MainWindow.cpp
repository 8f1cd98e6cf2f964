#include "kvb/kvb/MainWindow.h"

#include <vector>

#include <wx/accel.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>

#include "common/addons/HelpManuals.h"
#include "common/addons/Logging.h"
#include "common/addons/StartupValues.h"
#include "common/platform/MessageSink.h"
#include "kvb/kvb/HexInfo.h"
#include "kvb/kvb/MenuKeys.h"
#include "kvb/kvb/commands/UnitFire.h"
#include "kvb/kvb/commands/UnitMoves.h"
#include "kvb/kvb/dialogs/ArtDialog.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/menus/ProgramKeys.h"
#include "kvb/kvb/reports/ParameterDialog.h"
#include "kvb/kvb/settings/VolumeDialog.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

// "ProgramIconLg": a hex in the title's colours on a dark ground.
wxIcon ProgramIcon(int size) {
  wxBitmap picture(size, size, 32);
  {
    wxMemoryDC dc(picture);
    dc.SetBackground(wxBrush(wxColour(40, 40, 60)));
    dc.Clear();
    const int q = size / 4;
    const wxPoint hex[] = {{q, 1}, {3 * q, 1}, {size - 1, 2 * q}, {3 * q, size - 2}, {q, size - 2}, {0, 2 * q}};
    dc.SetPen(wxPen(wxColour(230, 200, 90), std::max(1, size / 16)));
    dc.SetBrush(wxBrush(wxColour(160, 30, 30)));
    dc.DrawPolygon(6, hex);
  }
  wxIcon icon;
  icon.CopyFromBitmap(picture);
  return icon;
}

}  // namespace

MainWindow::MainWindow(const CharString& scenario, LaunchMode launchMode, bool openAsBattle, bool campaign,
                       int campaignSide)
    : FileMenu(scenario, launchMode, openAsBattle, campaign, campaignSide) {
  BindHelpCommands();
  Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});  // the view, the panel and the bars cover the client area
  // Edge scrolling rests while another program is in front.
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    event.Skip();
    if (HasView()) View().SetPause(!event.GetActive());
  });
}

bool MainWindow::OnCreate() {
  if (!FileMenu::OnCreate()) return false;
  const std::vector<wxAcceleratorEntry> keys = ProgramKeys();
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
  ShowMenuKeys(*GetMenuBar());
  wxIconBundle icons;
  icons.AddIcon(ProgramIcon(32));
  icons.AddIcon(ProgramIcon(16));
  SetIcons(icons);
  InstallMapClicks();
  volume_ = new VolumeDialog();
  volume_->Create(this, true);
  parameterDialog_ = new ParameterDialog(this);
  return true;
}

void MainWindow::HideInfoDialogs() {
  FileMenu::HideInfoDialogs();
  volume_->Hide();
  parameterDialog_->Hide();
}

void MainWindow::ShowVolume() {
  volume_->Show();
  volume_->Raise();
}

void MainWindow::BindHelpCommands() {
  const auto pdf = [this](int id, auto manual) {
    Bind(wxEVT_MENU, [manual](wxCommandEvent&) { OpenPdf(manual()); }, id);
  };
  pdf(kCmdGeneralHelp, [] { return std::string(engineManual.c_str()); });
  pdf(kCmdDesignNotes, [] { return std::string("Notes.pdf"); });
  pdf(kCmdUsersManual, [] { return std::string("user.pdf"); });
  pdf(kCmdGettingStarted, [] { return std::string("Started.pdf"); });
  pdf(kCmdChangesFile, [] { return std::string("changelog.pdf"); });
  Bind(wxEVT_MENU, [](wxCommandEvent&) { ShowMessage(AboutText(engineVariant), "About Ferrowen Book I"); },
       kCmdAbout);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { parameterDialog_->ShowReport(Game()); }, kCmdParameterData);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowVolume(); }, kCmdVolume);
  Bind(wxEVT_MENU, [](wxCommandEvent& event) { SetLogLevel(event.GetId() - kCmdFirstLogLevel); },
       kCmdFirstLogLevel, kCmdLastLogLevel);
}

std::string MainWindow::AboutText(int variant) {
  std::string first;
  if (variant == kSiegeEngineVariant) {
    first = "Ferrowen Book I, Version 4.04.5";
  } else if (variant > kSiegeEngineVariant && variant < kEngineVariantCount) {
    first = std::string("Ferrowen Book I, Version 4.0 Beta ") + __DATE__ + " " + __TIME__;
  } else {
    first = "Ferrowen Book I, Version 4.06.4";
  }
  return first +
         "\nMade by the Ferrowen project, 2026"
         "\nhttps://ferrowen.example.org"
         "\nsupport@ferrowen.example.org";
}

void MainWindow::InstallMapClicks() {
  MapView& view = View();
  view.currentHexChanged = std::make_unique<ClassCallbackk<MainWindow>>(this, &MainWindow::OnCurrentHexChanged);
  view.doubleClick = std::make_unique<ClassCallbackk<MainWindow>>(this, &MainWindow::OnDoubleClick);
  view.rightClick = std::make_unique<ClassCallbackk<MainWindow>>(this, &MainWindow::OnOrderClick);
  view.modifiedRightClick = std::make_unique<ClassCallbackk<MainWindow>>(this, &MainWindow::OnShortOrderClick);
  view.drop = std::make_unique<ClassCallbackk<MainWindow>>(this, &MainWindow::OnDrop);
  view.selectedUnits = [this] { return Panel().SelectedCount(); };
}

void MainWindow::OnCurrentHexChanged() {
  ClearSightMark();
  RedrawChanges();
  RefreshCurrentHex();
}

// A double click selects all units of the hex, or clears the selection when it has some.
void MainWindow::OnDoubleClick() {
  if (!HasLocalControl()) {
    StatusError("Cannot select units while under Remote Control");
    return;
  }
  Panel().ToggleSelectAll();
}

bool MainWindow::RefusesMapOrder() {
  if (!HasLocalControl()) {
    StatusError("Invalid command while under Remote Control");
    return true;
  }
  if (Game().aiRunning) {
    StatusError(kUnderAIControl);
    return true;
  }
  return false;
}

// A right click while the order window waits gives the selected order its destination.
// Otherwise it fires the gun chosen in the artillery dialog at the clicked hex; otherwise
// it orders the units of the current hex toward it: fire in fire mode; otherwise a melee or
// a move, and in the Melee Phase a melee or a charge.
void MainWindow::OnOrderClick() {
  ClearSightMark();
  if (RefusesMapOrder()) return;
  if (TakeOrderDestination(View().TargetHex())) return;
  const std::optional<ArtilleryEntry> gun = Artillery() ? Artillery()->SelectedEntry() : std::nullopt;
  if (gun) {
    const HexCoor target = View().TargetHex();
    Fire().FireArtilleryAtHex(gun->position, gun->x, gun->y, target.x, target.y);
  } else if (!IsMoveMode()) {
    Fire().FireAtHex();
  } else if (Game().turnState.phase != kMeleePhase) {
    MeleeOrMoveByClick();
  } else {
    MeleePhaseClick();
  }
}

void MainWindow::MeleeOrMoveByClick() {
  if (IsMeleeClick(View().CurrentHex(), View().TargetHex())) {
    MeleeByClick();
  } else {
    Moves().MoveByClick();
  }
}

// With Alt or Shift: in fire mode the computer names a unit to fire at the clicked hex.
void MainWindow::OnShortOrderClick() {
  if (RefusesMapOrder()) return;
  if (IsMoveMode()) {
    MeleeOrMoveByClick();
  } else {
    Fire().AutoFireAtHex();
  }
}

void MainWindow::OnDrop() {
  if (RefusesMapOrder()) return;
  if (Panel().SelectedCount() == 0) {
    const HexCoor target = View().TargetHex();
    SetCurrentHex(target.x, target.y);
  } else if (IsMoveMode()) {
    MeleeOrMoveByClick();
  } else {
    Fire().FireAtHex();
  }
}
