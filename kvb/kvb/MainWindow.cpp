#include "kvb/kvb/MainWindow.h"

#include <utility>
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
#include "kvb/kvb/reports/ParameterDialog.h"
#include "kvb/kvb/settings/VolumeDialog.h"
#include "kvb/src/Ai/Control.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

enum HelpCommand : int {
  kCommandGeneralHelp = 1401,
  kCommandParameterData = 1402,
  kCommandDesignNotes = 1403,
  kCommandUsersManual = 1404,
  kCommandGettingStarted = 1405,
  kCommandChangesFile = 1406,
  kCommandAbout = 1407,
  kCommandFirstLogLevel = 1408,  // to 1417: log levels 0 to 9
  kCommandVolume = 1111,
};

// "ProgramAccel": the program's keys, the first of a command the one its menu item shows.
// Ctrl+Alt with a function key switches consoles under X and never reaches the program, so
// Ctrl+Shift serves as well.
std::vector<wxAcceleratorEntry> ProgramAccel() {
  std::vector<wxAcceleratorEntry> entries = {
      {wxACCEL_NORMAL, WXK_F1, kCommandGeneralHelp},
      {wxACCEL_NORMAL, WXK_F2, kCommandParameterData},
      {wxACCEL_NORMAL, WXK_F3, kCommandDesignNotes},
      {wxACCEL_NORMAL, WXK_F4, kCommandUsersManual},
      {wxACCEL_NORMAL, 'R', 1505},
      {wxACCEL_ALT, 'Q', 720},
      {wxACCEL_ALT, '\\', 721},
      {wxACCEL_CTRL, 'N', kMenuNextPhase},
      {wxACCEL_CTRL | wxACCEL_ALT, WXK_F12, 1506},
      {wxACCEL_CTRL | wxACCEL_SHIFT, WXK_F12, 1506},
      {wxACCEL_CTRL | wxACCEL_ALT, WXK_F8, 1507},
      {wxACCEL_CTRL | wxACCEL_SHIFT, WXK_F8, 1507},
      {wxACCEL_CTRL | wxACCEL_ALT, WXK_F11, 1508},
      {wxACCEL_CTRL | wxACCEL_SHIFT, WXK_F11, 1508},
  };
  // The Command menu and its keys without a menu entry, and the Melee menu.
  const std::vector<wxAcceleratorEntry> commandKeys = {
      {wxACCEL_CTRL, 'Y', 301},          {wxACCEL_CTRL, 'Z', 302},          {wxACCEL_CTRL, 'H', 303},
      {wxACCEL_NORMAL, WXK_NUMPAD6, 303}, {wxACCEL_NORMAL, WXK_PAGEDOWN, 303}, {wxACCEL_CTRL, 'F', 304},
      {wxACCEL_NORMAL, WXK_NUMPAD4, 304}, {wxACCEL_NORMAL, WXK_DELETE, 304},   {wxACCEL_CTRL, 'G', 305},
      {wxACCEL_NORMAL, WXK_NUMPAD5, 305}, {wxACCEL_CTRL, 'C', 306},          {wxACCEL_NORMAL, WXK_NUMPAD0, 306},
      {wxACCEL_CTRL, 'K', 321},          {wxACCEL_CTRL, 'S', 307},          {wxACCEL_CTRL, 'D', 308},
      {wxACCEL_CTRL, 'E', 309},          {wxACCEL_CTRL, 'V', 320},          {wxACCEL_CTRL, 'B', 310},
      {wxACCEL_CTRL, 'M', 311},          {wxACCEL_SHIFT, 'L', 316},         {wxACCEL_CTRL, 'R', 312},
      {wxACCEL_CTRL, 'X', 313},          {wxACCEL_CTRL, 'A', 314},          {wxACCEL_CTRL, 'U', 315},
      {wxACCEL_CTRL, 'T', 1607},         {wxACCEL_NORMAL, WXK_HOME, 1607},  {wxACCEL_NORMAL, WXK_END, 1608},
      {wxACCEL_NORMAL, WXK_SPACE, 1614},
      // The same keypad keys with Num Lock off.
      {wxACCEL_NORMAL, WXK_NUMPAD_RIGHT, 303}, {wxACCEL_NORMAL, WXK_NUMPAD_LEFT, 304},
      {wxACCEL_NORMAL, WXK_NUMPAD_BEGIN, 305}, {wxACCEL_NORMAL, WXK_NUMPAD_INSERT, 306},
      {wxACCEL_CTRL, 'I', 401},          {wxACCEL_CTRL, 'L', 402},          {wxACCEL_CTRL, 'J', 403},
      {wxACCEL_CTRL, 'P', 404},          {wxACCEL_CTRL, 'O', 405},
  };
  entries.insert(entries.end(), commandKeys.begin(), commandKeys.end());
  // The View menu, its Highlight submenu and the keys of zoom and of the next stack. The
  // "+" key of the main keyboard is "=" unshifted on some layouts and "+" on others.
  const std::vector<wxAcceleratorEntry> displayKeys = {
      {wxACCEL_NORMAL, 'U', 701},  {wxACCEL_NORMAL, 'B', 702},  {wxACCEL_NORMAL, 'T', 703},
      {wxACCEL_NORMAL, WXK_BACK, 704}, {wxACCEL_NORMAL, 'L', 705}, {wxACCEL_NORMAL, 'O', 706},
      {wxACCEL_NORMAL, 'Y', 707},  {wxACCEL_NORMAL, 'H', 708},  {wxACCEL_NORMAL, 'V', 709},
      {wxACCEL_NORMAL, 'C', 710},  {wxACCEL_NORMAL, '\\', 711}, {wxACCEL_NORMAL, '`', 712},
      {wxACCEL_NORMAL, '[', 713},  {wxACCEL_NORMAL, ']', 714},  {wxACCEL_NORMAL, '0', 715},
      {wxACCEL_NORMAL, '.', 716},  {wxACCEL_NORMAL, ',', 717},  {wxACCEL_NORMAL, '/', 718},
      {wxACCEL_NORMAL, WXK_TAB, 719}, {wxACCEL_NORMAL, 'J', 722}, {wxACCEL_NORMAL, ';', 723},
      {wxACCEL_NORMAL, 'Z', 724},  {wxACCEL_NORMAL, '1', 725},  {wxACCEL_NORMAL, '2', 726},
      {wxACCEL_NORMAL, '3', 727},  {wxACCEL_NORMAL, '4', 728},  {wxACCEL_NORMAL, '5', 729},
      {wxACCEL_SHIFT, 'F', 730},   {wxACCEL_NORMAL, 'E', 801},  {wxACCEL_NORMAL, 'F', 802},
      {wxACCEL_NORMAL, 'M', 803},  {wxACCEL_NORMAL, WXK_NUMPAD_DIVIDE, 804}, {wxACCEL_NORMAL, 'D', 805},
      {wxACCEL_NORMAL, 'S', 806},  {wxACCEL_NORMAL, WXK_NUMPAD_SUBTRACT, 807}, {wxACCEL_NORMAL, 'X', 808},
      {wxACCEL_NORMAL, 'I', 809},  {wxACCEL_NORMAL, WXK_NUMPAD_MULTIPLY, 810}, {wxACCEL_NORMAL, 'Q', 811},
      {wxACCEL_NORMAL, 'A', 812},  {wxACCEL_NORMAL, 'G', 813},  {wxACCEL_NORMAL, 'W', 814},
      {wxACCEL_NORMAL, WXK_NUMPAD_ADD, 815}, {wxACCEL_NORMAL, 'K', 817},
      {wxACCEL_NORMAL, '=', 1501}, {wxACCEL_NORMAL, '+', 1501}, {wxACCEL_SHIFT, '+', 1501},
      {wxACCEL_NORMAL, '-', 1502}, {wxACCEL_NORMAL, 'N', 1503}, {wxACCEL_NORMAL, 'P', 1504},
  };
  entries.insert(entries.end(), displayKeys.begin(), displayKeys.end());
  // The Units and Info menus.
  for (const auto& [key, command] : {std::pair{'Z', 501}, {'N', 502}, {'J', 503}, {'D', 504}, {'G', 601}, {'O', 602},
                                     {'P', 603}, {'C', 604}, {'R', 605}, {'Y', 606}, {'L', 607}, {'M', 608}, {'W', 609}}) {
    entries.emplace_back(wxACCEL_ALT, key, command);
  }
  // The keypad's one-hex moves, with Num Lock on and off. An accelerator matches its
  // modifiers exactly, so the moves also take Alt and Shift, which make them column moves.
  const std::vector<std::pair<int, int>> keypadMoves = {
      {WXK_NUMPAD1, 1601}, {WXK_NUMPAD2, 1602},    {WXK_NUMPAD3, 1603},        {WXK_NUMPAD7, 1604},
      {WXK_NUMPAD8, 1605}, {WXK_NUMPAD9, 1606},    {WXK_NUMPAD_END, 1601},     {WXK_NUMPAD_DOWN, 1602},
      {WXK_NUMPAD_PAGEDOWN, 1603}, {WXK_NUMPAD_HOME, 1604}, {WXK_NUMPAD_UP, 1605}, {WXK_NUMPAD_PAGEUP, 1606},
  };
  for (const int modifiers : {wxACCEL_NORMAL, wxACCEL_ALT, wxACCEL_SHIFT}) {
    for (const auto& [key, command] : keypadMoves) entries.emplace_back(modifiers, key, command);
  }
  for (int level = 0; level <= 9; ++level) {
    entries.emplace_back(wxACCEL_CTRL | wxACCEL_ALT, '0' + level, kCommandFirstLogLevel + level);
  }
  return entries;
}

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
  const std::vector<wxAcceleratorEntry> keys = ProgramAccel();
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
  ShowMenuKeys(*GetMenuBar(), keys);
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
  pdf(kCommandGeneralHelp, [] { return std::string(engineManual.c_str()); });
  pdf(kCommandDesignNotes, [] { return std::string("Notes.pdf"); });
  pdf(kCommandUsersManual, [] { return std::string("user.pdf"); });
  pdf(kCommandGettingStarted, [] { return std::string("Started.pdf"); });
  pdf(kCommandChangesFile, [] { return std::string("changelog.pdf"); });
  Bind(wxEVT_MENU, [](wxCommandEvent&) { ShowMessage(AboutText(engineVariant), "About Ferrowen Book I"); },
       kCommandAbout);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { parameterDialog_->ShowReport(Game()); }, kCommandParameterData);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowVolume(); }, kCommandVolume);
  Bind(wxEVT_MENU, [](wxCommandEvent& event) { SetLogLevel(event.GetId() - kCommandFirstLogLevel); },
       kCommandFirstLogLevel, kCommandFirstLogLevel + 9);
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

bool MainWindow::RefusedWithoutLocalControl() {
  if (HasLocalControl()) return false;
  StatusError("Invalid command while under Remote Control");
  return true;
}

// A right click fires the gun chosen in the artillery dialog at the clicked hex; otherwise
// it orders the units of the current hex toward it: fire in fire mode; otherwise a melee or
// a move, and in the Melee Phase a melee or a charge.
void MainWindow::OnOrderClick() {
  ClearSightMark();
  if (RefusedWithoutLocalControl()) return;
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

// With Alt or Shift: the computer's choice of fire comes with the computer opponent, so in
// fire mode the click does nothing more.
void MainWindow::OnShortOrderClick() {
  if (RefusedWithoutLocalControl()) return;
  if (IsMoveMode()) MeleeOrMoveByClick();
}

void MainWindow::OnDrop() {
  if (RefusedWithoutLocalControl()) return;
  if (Panel().SelectedCount() == 0) {
    const HexCoor target = View().TargetHex();
    SetCurrentHex(target.x, target.y);
  } else if (IsMoveMode()) {
    MeleeOrMoveByClick();
  } else {
    Fire().FireAtHex();
  }
}
