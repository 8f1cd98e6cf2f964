/*
 * Gives a dialog its first place, restores and saves its rectangle through the settings, and moves
 * registered controls when it is resized. Show runs OnInitDialog before RestorePlacement, so the
 * first position and initial size are there as defaults when the settings are read. Move and
 * resize events only restart a timer; when it fires, OnExitSizeMove saves the placement if it
 * differs from lastPlacement_.
 */
#include "common/xmfc/CSmartDialog.h"

#include <cstdint>

#include <wx/display.h>

#include "common/addons/GameSettings.h"
#include "common/xmfc/WxText.h"

namespace {

PixelRect ToPixelRect(const wxRect& rect) {
  // Right and bottom lie one past the last pixel: x 10 with width 5 gives 15, where
  // wxRect::GetRight gives 14.
  return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
}

wxRect ToWxRect(const PixelRect& rect) {
  return wxRect(rect.left, rect.top, rect.Width(), rect.Height());
}

}  // namespace

void KeepOnMonitor(wxWindow* window, const wxRect& rect) {
  const wxRect workArea = wxDisplay(window).GetClientArea();
  const wxSize minimum = window->GetMinSize();
  const std::optional<PixelRect> kept = KeepInsideWorkArea(
      ToPixelRect(rect), ToPixelRect(workArea), window->HasFlag(wxRESIZE_BORDER), minimum.x, minimum.y);
  if (!kept) return;
  window->SetSize(ToWxRect(*kept));
  window->Refresh();
}

bool ClearDialogPreferences() {
  return RemoveSettingsSection(CSmartDialog::kSection);
}

CSmartDialog::CSmartDialog(const std::string& templateName, wxWindow* parent, float verticalFraction,
                           float horizontalFraction, int rememberFlags, const wxString& title, long style)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style, FromAnsi(templateName)),
      verticalFraction_(verticalFraction),
      horizontalFraction_(horizontalFraction),
      rememberFlags_(rememberFlags),
      settleTimer_(this) {
  BindHandlers();
}

CSmartDialog::CSmartDialog(float verticalFraction, float horizontalFraction, int rememberFlags)
    : verticalFraction_(verticalFraction),
      horizontalFraction_(horizontalFraction),
      rememberFlags_(rememberFlags),
      settleTimer_(this) {
  // Handlers and timer belong to the C++ object, so they can be set up before Create makes the
  // window.
  BindHandlers();
}

// A dialog that goes while it is still on the screen keeps where it was.
CSmartDialog::~CSmartDialog() {
  if (initialised_ && IsShown()) SavePlacement();
}

void CSmartDialog::BindHandlers() {
  // Calls the virtual OnOK, so overrides in derived dialogs run. The event is not skipped, which
  // keeps wxDialog's own button handling from running as well.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, &CSmartDialog::OnCloseWindow, this);
  Bind(wxEVT_SIZE, &CSmartDialog::OnResized, this);
  Bind(wxEVT_MOVE, &CSmartDialog::OnMoved, this);
  Bind(wxEVT_DISPLAY_CHANGED, &CSmartDialog::OnDisplayChanged, this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnExitSizeMove(); }, settleTimer_.GetId());
}

bool CSmartDialog::Show(bool show) {
  // A dialog already on the screen is left where the player has put it.
  if (show && !IsShown()) {
    if (!initialised_) OnInitDialog();
    RestorePlacement();
  }
  return wxDialog::Show(show);
}

bool CSmartDialog::Destroy() {
  if (IsModal() || IsShown()) SavePlacement();
  // Keeps the destructor from saving a second time and late move or resize events from restarting
  // the timer.
  initialised_ = false;
  settleTimer_.Stop();
  return wxDialog::Destroy();
}

void CSmartDialog::OnInitDialog() {
  // A size of 0 by 0 means not set yet, so a minimum chosen earlier by a derived dialog survives.
  // Without one, a 300x200 dialog gets 300x200 as its minimum too.
  if (initialSize_ == wxSize()) initialSize_ = GetSize();
  if (minimumSize_ == wxSize()) minimumSize_ = initialSize_;
  const PixelRect placed = PlaceInClientArea(ToPixelRect(ParentClientArea()), initialSize_.x, initialSize_.y,
                                             verticalFraction_, horizontalFraction_);
  placed_ = wxPoint(placed.left, placed.top);
  SetSize(ToWxRect(placed));
  ApplySizeLimits();
  initialised_ = true;
}

// The parent's client area on the screen; without a parent, the work area of the screen.
wxRect CSmartDialog::ParentClientArea() const {
  const wxWindow* parent = GetParent();
  if (!parent) return wxDisplay(this).GetClientArea();
  return wxRect(parent->ClientToScreen(wxPoint(0, 0)), parent->GetClientSize());
}

void CSmartDialog::ApplySizeLimits() {
  SetMinSize(minimumSize_);
  // One larger dimension is enough, and the other is raised to the minimum: minimum 300x200 with
  // maximum 500x0 gives 500x200, so only the width can grow.
  if (maximumSize_.x > minimumSize_.x || maximumSize_.y > minimumSize_.y) {
    SetMaxSize(wxSize(std::max(maximumSize_.x, minimumSize_.x), std::max(maximumSize_.y, minimumSize_.y)));
  }
}

void CSmartDialog::RestorePlacement() {
  wxRect rect = GetScreenRect();
  // A part that is not remembered keeps its present value; one that is remembered but was never
  // saved goes back to the first place or initial size.
  if (rememberFlags_ & kRememberPosition) {
    const bool saved = ReadProfileInt("POS_SAVED", 0) != 0;
    rect.SetPosition(saved ? wxPoint(ReadProfileInt("POS_X", placed_.x), ReadProfileInt("POS_Y", placed_.y))
                           : placed_);
  }
  if (rememberFlags_ & kRememberSize) {
    const bool saved = ReadProfileInt("SIZE_SAVED", 0) != 0;
    rect.SetSize(saved ? wxSize(ReadProfileInt("SIZE_X", initialSize_.x), ReadProfileInt("SIZE_Y", initialSize_.y))
                       : initialSize_);
  }
  if (rect != GetScreenRect()) {
    SetSize(rect);
    Refresh();
  }
  // A saved place may lie outside the monitors present now.
  KeepOnMonitor(this, rect);
  // Read after the moves above, so the timer they restart finds no difference and saves nothing.
  lastPlacement_ = GetScreenRect();
}

void CSmartDialog::SavePlacement() {
  if (rememberFlags_ == 0) return;
  const wxRect rect = GetScreenRect();
  if (rememberFlags_ & kRememberPosition) {
    WriteProfileInt("POS_SAVED", 1);
    WriteProfileInt("POS_X", rect.x);
    WriteProfileInt("POS_Y", rect.y);
  }
  if (rememberFlags_ & kRememberSize) {
    WriteProfileInt("SIZE_SAVED", 1);
    WriteProfileInt("SIZE_X", rect.width);
    WriteProfileInt("SIZE_Y", rect.height);
  }
  lastPlacement_ = rect;
}

// Settings keep 32-bit values; a position left of or above the primary screen is negative.
int CSmartDialog::ReadProfileInt(const std::string& key, int defaultValue) const {
  return static_cast<std::int32_t>(ReadRegistryDword(kSection, ProfileKey(key), static_cast<std::uint32_t>(defaultValue)));
}

void CSmartDialog::WriteProfileInt(const std::string& key, int value) const {
  // -8 is stored as 4294967288, and the cast in ReadProfileInt turns it back into -8.
  WriteRegistryDword(kSection, ProfileKey(key), static_cast<std::uint32_t>(value));
}

std::string CSmartDialog::ProfileKey(const std::string& key) const {
  // Dialogs with the same window name share one remembered placement, and changing a name loses
  // the old one.
  return ToAnsi(GetName()) + "_" + key;
}

void CSmartDialog::AddLayoutControls(std::span<const LayoutEntry> entries, int sharing) {
  // Taken at the first registration only, so later calls must come while the dialog still has this
  // client size.
  if (layout_.empty()) layoutClientSize_ = GetClientSize();
  // Counted over this call's entries alone: controls that split the growth between them belong in
  // one call.
  const LayoutShareCounts counts = CountLayoutShares(entries, sharing);
  // Before OnInitDialog has run there may be no initial size, and the present size is used.
  const wxSize initial = initialSize_ == wxSize() ? GetSize() : initialSize_;
  for (const LayoutEntry& entry : entries) {
    wxWindow* control = FindWindow(entry.controlId);
    const bool known = std::any_of(layout_.begin(), layout_.end(),
                                   [control](const LaidOutControl& laidOut) { return laidOut.control == control; });
    // An id without a control is passed over, and a control registered twice keeps its first
    // entry.
    if (!control || known) continue;
    const PixelRect rect = ToPixelRect(control->GetRect());
    layout_.push_back({control, rect, LayoutShareOf(entry, rect, initial.x, initial.y, counts)});
  }
}

void CSmartDialog::OnOK() {
  // Comes before validation, so a modeless dialog saves its place even when Validate refuses and
  // it stays open.
  if (!IsModal()) SavePlacement();
  if (Validate() && TransferDataFromWindow()) EndDialog(wxID_OK);
}

void CSmartDialog::OnCancel() {
  if (!IsModal()) SavePlacement();
  EndDialog(wxID_CANCEL);
}

void CSmartDialog::OnExitSizeMove() {
  // The timer can fire after the dialog was hidden; nothing is saved then.
  if (initialised_ && IsShown() && GetScreenRect() != lastPlacement_) SavePlacement();
}

void CSmartDialog::OnCloseWindow(wxCloseEvent& event) {
  SavePlacement();
  // Lets wxDialog's own close handling run after the save.
  event.Skip();
}

void CSmartDialog::OnResized(wxSizeEvent& event) {
  // Growth is measured from the registered size: 400x300 now at 450x280 gives 50 and -20. It is
  // applied to the initial rectangles, not the present ones, so rounding does not add up over many
  // resize events.
  const wxSize grown = GetClientSize() - layoutClientSize_;
  for (const LaidOutControl& laidOut : layout_) {
    laidOut.control->SetSize(ToWxRect(ApplyLayoutShare(laidOut.initial, laidOut.share, grown.x, grown.y)));
  }
  RestartSettleTimer();
  event.Skip();
}

void CSmartDialog::OnMoved(wxMoveEvent& event) {
  RestartSettleTimer();
  event.Skip();
}

void CSmartDialog::RestartSettleTimer() {
  // Each event starts the 400 ms again, so one long drag ends in a single save. Events before
  // initialisation are ignored, as no placement exists to save yet.
  if (initialised_) settleTimer_.StartOnce(kSettleMilliseconds);
}

void CSmartDialog::OnDisplayChanged(wxDisplayChangedEvent& event) {
  KeepOnMonitor(this, GetScreenRect());
  event.Skip();
}
