#pragma once

#include "kvb/src/view/input/MapMouse.h"

class MapView;
class wxMouseEvent;

// Carries the map view's mouse events to the map's mouse in map pixels and answers what it
// asks of the view and the game. While roaming, the current hex follows the pointer; a
// dragged path marks its moves in the game's marks.
class MapViewMouse : public MapMouseHost {
public:
  MapViewMouse(MapView& view, Undo& marks);

  const MapMouse& State() const { return mouse_; }

  HexCoor CurrentHex() const override;
  void MakeCurrent(HexCoor hex) override;
  void SetTargetHex(HexCoor hex) override;
  int SelectedCount() const override;
  bool IsMeleePhase() const override;
  bool DragPathOn() const override;
  void ShowHexText(const char* text, HexCoor hex) override;
  void RedrawHex(HexCoor hex) override;
  void CallHook(MapHook hook) override;

private:
  MapPoint MapPixel(const wxMouseEvent& event) const;
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnLeftDouble(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);

  MapView& view_;
  MapMouse mouse_;
};
