/*
 * Carries out the option effects on the real windows: one object serves as both the view target
 * and the frame target, and passes the sound target along in the bundle. Display switches take one
 * of two paths, either a setter of the view or a plain flag reached through a pointer and followed
 * by a redraw where one is needed. Choices are only stored, and the caller asks for the redraw.
 * The object holds references and owns nothing, so the frame, the view and the sound target must
 * outlive it.
 */
#include "kvb/kvb/options/FrameOptionTargets.h"

#include "kvb/kvb/ApplWindow.h"
#include "kvb/kvb/HexInfo.h"
#include "kvb/kvb/options/OptionRules.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/view/geometry/ZoomLevel.h"

FrameOptionTargets::FrameOptionTargets(ApplWindow& frame, MapView& view, SoundOptionTarget& sound)
    : frame_(frame), view_(view), sound_(sound) {}

// The flag of a switch the view keeps as a plain value; null for the switches the view
// sets through setters of its own.
bool* FrameOptionTargets::StoredSwitch(ViewSwitch which) const {
  MapView::UnitDisplay& units = view_.unitDisplay;
  switch (which) {
    case ViewSwitch::Beep: return &view_.beep;
    case ViewSwitch::Smooth: return &view_.smoothScroll;
    case ViewSwitch::DragPath: return &view_.dragPath;
    case ViewSwitch::Bases: return &units.bases;
    case ViewSwitch::Flags: return &units.leaderFlags;
    case ViewSwitch::Leaders: return &units.leadersOnTop;
    case ViewSwitch::Carnage: return &units.carnage;
    case ViewSwitch::AltOutline: return &units.altOutline;
    case ViewSwitch::AltHighlight: return &units.altHighlight;
    case ViewSwitch::DivisionColours: return &units.divisionColours;
    // SetSwitch and Switch dereference the result for switches they don't name themselves, so a
    // new ViewSwitch needs either a flag here or a case of its own in both of them.
    default: return nullptr;
  }
}

bool FrameOptionTargets::Switch(ViewSwitch which) const {
  switch (which) {
    case ViewSwitch::Blink: return view_.blinkCurrentHex;
    case ViewSwitch::AutoScroll: return view_.IsFullScreen();
    case ViewSwitch::Outlines: return view_.showOutlines;
    case ViewSwitch::Slopes: return view_.showSlopes;
    case ViewSwitch::Contours: return view_.showContours;
    case ViewSwitch::Labels: return view_.showLabels;
    case ViewSwitch::AltLabels: return view_.alternativeLabels;
    case ViewSwitch::NightShading: return view_.NightShading();
    // Reached only by the switches that StoredSwitch maps to a flag; the cases above cover the
    // others.
    default: return *StoredSwitch(which);
  }
}

// The view's own setters store their flag and redraw what depends on it (the toggles only
// when the flag differs); flags that only change how the next events are handled are
// stored. Bases and leader flags are drawn only in the 3D views.
void FrameOptionTargets::SetSwitch(ViewSwitch which, bool on) {
  // Read before anything is stored, since the comparison would otherwise see the new value.
  const bool differs = Switch(which) != on;
  switch (which) {
    case ViewSwitch::Blink:
      // This setter and the three below take no value and flip the flag. With the flag already on
      // and on requested, a call would turn it off.
      if (differs) view_.SetHexBlink();
      return;
    case ViewSwitch::Outlines:
      if (differs) view_.SetOutlines();
      return;
    case ViewSwitch::Slopes:
      if (differs) view_.SetSlopes();
      return;
    case ViewSwitch::Contours:
      if (differs) view_.SetContours();
      return;
    case ViewSwitch::AutoScroll: view_.SetFullScreen(on); return;
    case ViewSwitch::Labels: view_.SetLabels(on); return;
    case ViewSwitch::AltLabels: view_.SetAltLabels(on); return;
    // Called even when the flag already matches: the start-up callback relies on this to apply
    // shading that is already marked as on.
    case ViewSwitch::NightShading: view_.SetNightShading(on); return;
    case ViewSwitch::Beep:
    case ViewSwitch::Smooth:
    case ViewSwitch::DragPath: *StoredSwitch(which) = on; return;
    case ViewSwitch::Bases:
    case ViewSwitch::Flags:
      *StoredSwitch(which) = on;
      // In a 2D zoom the flag is only stored, and the bases or flags appear with the new setting
      // once a 3D view is drawn.
      if (Is3DZoom(view_.Zoom())) view_.RedrawView();
      return;
    default:
      *StoredSwitch(which) = on;
      // Leaders, carnage, the alternative outline and highlight, and division colours end here and
      // redraw at any zoom level.
      view_.RedrawView();
      return;
  }
}

int* FrameOptionTargets::StoredChoice(ViewChoice which) const {
  switch (which) {
    case ViewChoice::ContourColour: return &view_.contourColour;
    case ViewChoice::ContourWidth: return &view_.contourWidth;
    case ViewChoice::UnitSymbols: return &view_.unitDisplay.symbolStyle;
  }
  // Not reached for the three named choices. A new one needs a case above, because Choice and
  // StoreChoice dereference the pointer unchecked.
  return nullptr;
}

int FrameOptionTargets::Choice(ViewChoice which) const { return *StoredChoice(which); }
void FrameOptionTargets::StoreChoice(ViewChoice which, int value) { *StoredChoice(which) = value; }
void FrameOptionTargets::RedrawView() { view_.RedrawView(); }
void FrameOptionTargets::SetCursorIndex(int index) { view_.SetCursorIndex(index); }

void FrameOptionTargets::StoreToolBarType(int type) { frame_.StoreToolBarType(type); }
void FrameOptionTargets::StoreToolBarCategory(int category) { frame_.StoreToolBarCategory(category); }
void FrameOptionTargets::SetToolBarType(int type) { frame_.SetToolBarType(type); }
void FrameOptionTargets::SetToolBarCategory(int category) { frame_.SetToolBarCategory(category); }
bool FrameOptionTargets::IsMoveMode() const { return frame_.IsMoveMode(); }
int FrameOptionTargets::PanelPosition() const { return frame_.Panel().Position(); }
void FrameOptionTargets::SetPanelPosition(int position) { frame_.Panel().SetPosition(position); }
void FrameOptionTargets::LayOut() { frame_.LayOut(); }
void FrameOptionTargets::RedrawPanel() { frame_.Panel().Redraw(); }
// The flag lives in the game object, not in the frame, and nothing is redrawn.
void FrameOptionTargets::SetOnMapResults(bool on) { frame_.Game().onMapResults = on; }
