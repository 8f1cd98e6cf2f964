#pragma once

// What the player's options change outside the options store: the map view's display
// switches and choices, and the main frame's toolbar, cursor, panel and result output.
// The window program implements them over its windows; tests record what they are asked.

// On/off switches of the map view. Each is set through the view's own setter, which
// stores the flag and redraws what depends on it.
enum class ViewSwitch {
  Beep,
  Blink,
  Smooth,
  Outlines,
  Slopes,
  Contours,
  AutoScroll,
  Bases,
  Flags,
  Leaders,
  Carnage,
  AltOutline,
  AltHighlight,
  Labels,
  AltLabels,
  NightShading,
  DivisionColours,
  DragPath,
};

// Settings of the map view that take one of a few values and only show at the next redraw.
enum class ViewChoice { ContourColour, ContourWidth, UnitSymbols };

class OptionViewTarget {
public:
  virtual ~OptionViewTarget() = default;
  virtual bool Switch(ViewSwitch which) const = 0;
  virtual void SetSwitch(ViewSwitch which, bool on) = 0;
  virtual int Choice(ViewChoice which) const = 0;
  virtual void StoreChoice(ViewChoice which, int value) = 0;
  virtual void RedrawView() = 0;
  // Selects one of the view's cursors: 0 to 2 the move cursors by size, 3 to 5 the fire ones.
  virtual void SetCursorIndex(int index) = 0;
};

class OptionFrameTarget {
public:
  virtual ~OptionFrameTarget() = default;
  // Before the toolbar exists: the size and button set it will be built with.
  virtual void StoreToolBarType(int type) = 0;
  virtual void StoreToolBarCategory(int category) = 0;
  // Rebuild the toolbar and lay the client area out again.
  virtual void SetToolBarType(int type) = 0;
  virtual void SetToolBarCategory(int category) = 0;
  virtual bool IsMoveMode() const = 0;
  // The hex information panel's place: 0 left, 1 right, 2 top, 3 bottom, 4 undocked.
  virtual int PanelPosition() const = 0;
  virtual void SetPanelPosition(int position) = 0;
  // Lays the client area out again for its current size.
  virtual void LayOut() = 0;
  virtual void RedrawPanel() = 0;
  // Fire and melee results go into a box on the map instead of a report window.
  virtual void SetOnMapResults(bool on) = 0;
};
