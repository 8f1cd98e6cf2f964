#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include <wx/bitmap.h>
#include <wx/timer.h>

#include "common/xmfc/ScrollAxis.h"
#include "common/xmfc/XCScroller.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/DibFile.h"
#include "kvb/src/view/geometry/ScrollPage.h"
#include "kvb/src/view/window/ClipRegionStack.h"
#include "kvb/src/view/window/HexClipRegions3D.h"
#include "kvb/src/view/window/LineStamps.h"
#include "kvb/src/view/window/MapArtSet.h"
#include "kvb/src/view/window/MapSprites.h"
#include "kvb/src/view/window/PaintedMapPicture.h"
#include "kvb/src/view/window/TerrainCache.h"
#include "kvb/src/view/window/text/MapFonts.h"

class HexGrid;
class wxDC;
class wxMemoryDC;

// Something drawn straight over the back buffer for a while, such as a combat animation:
// it puts back what it covered before the layers draw into the buffer or the buffer moves.
class BackBufferCover {
public:
  virtual ~BackBufferCover() = default;
  virtual void Uncover(wxDC& backBuffer) = 0;
};

// The base of the map view: a scrolling child window over the hex map. It keeps what the
// window shows in a back buffer, redraws any map rectangle into it and has the window copy
// it at once; scrolling moves the buffered picture by whole hexes and draws only the strip
// that came into view; the current hex blinks; the whole map can be saved as a picture.
// Layers above it add their drawing through the virtual slots.
class MapDraw : public XCScroller, public MapState {
public:
  static constexpr int kBlinkTimer = 0;
  static constexpr int kBlinkMilliseconds = 500;
  static constexpr const char* kSnapshotError = "Error writing snapshot file.";

  MapDraw(wxWindow* parent, const HexGrid* grid);
  ~MapDraw() override;

  // Slots of the view's layers.
  virtual void DrawArea(wxDC& dc, const MapRect& area);
  virtual void DrawLabels(wxDC& dc);
  virtual int Season() const { return 0; }
  virtual void ResetView();
  virtual void SetCurrentHex(int x, int y);
  // Drops the reduced map's cached picture (the jump map layer keeps one).
  virtual void ReleaseJumpMapBitmap() {}
  // The map's cells were changed in place: the cached pictures of its terrain are dropped.
  void MapContentsChanged();

  // The one drawing path: draws the map rectangle into the back buffer and has the window
  // show it at once.
  void RedrawRect(const MapRect& area);
  void RedrawView() override;
  void RedrawHex(int x, int y);
  void RedrawAround(int x, int y, int columns, int rows);
  void StoreCurrentHex(int x, int y);

  // Display switches; each redraws the whole view. Turning labels on puts the compass by
  // the top-left of the view.
  void SetLabels(bool on);
  void SetAltLabels(bool on);
  void SetNightShading(bool on);
  bool NightShading() const { return nightShading_; }
  void SetOutlines();
  void SetContours();
  void SetSlopes();

  // Shows a short text in a box at the hex (an empty text removes it). Without a full
  // redraw only the columns around the old and the new box are drawn again.
  void ShowHexText(const char* text, int x, int y, bool fullRedraw);

  void ScrollContentX(int dx) override;
  void ScrollContentY(int dy) override;
  void RedrawScrolledStripX(int dx) override;
  void RedrawScrolledStripY(int dy) override;
  // Where the window's top-left lies on the map; a map narrower or lower than the window
  // stands in its middle, so the offset goes below 0. Only an axis with nothing to scroll is
  // centred: in 3D the page leaves rows for the raised ground, so a map that just fits the
  // window may still scroll a little.
  int ScrollOffsetX() const { return Column() * ColumnPitch() - AxisMargin(Columns(), GetClientSize().x, MapPixelWidth()); }
  int ScrollOffsetY() const { return Row() * HexHeight() - AxisMargin(Rows(), GetClientSize().y, MapPixelHeight()); }
  static int CentringMargin(int window, int map) { return std::max(0, (window - map) / 2); }
  static int AxisMargin(const ScrollAxis& axis, int window, int map) {
    return axis.Range() > 0 ? 0 : CentringMargin(window, map);
  }
  MapRect VisibleMapRect() const;
  ScrollPage PageSize() const;
  ScrollPosition CentredScrollPosition(int x, int y) const;
  // Scrolls the hex into the middle of the page, as far as the scroll ranges go.
  void CentreOn(int x, int y);
  void ApplyScrollScales();
  void ApplyZoom(int zoom, int x, int y);

  void PushClipRegion(wxDC& dc, const wxRegion& region) { clipRegions_.Push(dc, region); }
  void PopClipRegion(wxDC& dc) { clipRegions_.Pop(dc); }
  ClipRegionStack& ClipRegions() { return clipRegions_; }
  HexClipRegions3D& HexClips() { return hexClips_; }

  // The blink tick of timer 0; other timers are the scroller's.
  void OnTimer(int timerId);
  // Turns the blinking of the current hex off (the outline stays) or on again.
  void SetHexBlink();
  bool IsBlinking() const { return blinkTimer_.IsRunning(); }

  // Writes the whole map as a picture in the format of the name's extension (PNG, JPEG,
  // BMP); throws std::runtime_error with kSnapshotError when it cannot.
  void SaveSnapshot(const std::string& fileName);

  // Draws one cell of a terrain family at the current zoom.
  void DrawSprite(wxDC& dc, int family, int centreX, int centreY, int width, int height, int sourceX, int sourceY) const {
    sprites_.Draw(dc, family, centreX, centreY, width, height, sourceX, sourceY);
  }
  void UpdateSeasonArt();
  // Looks for the map name's painted picture; the file already read is not read again.
  void LoadPaintedMap();
  void DrawCompass(wxDC& dc);
  void DrawCurrentHexOutline(wxDC& dc);
  // The text layers over the finished picture: numbers, labels, the hex text.
  void DrawTextLayers(wxDC& dc, const MapRect& area);

  const MapArtSet& Art() const { return art_; }
  const MapSprites& Sprites() const { return sprites_; }
  const MapFonts& Fonts() const { return fonts_; }
  const SheetImage* SymbolSheet() const { return symbolSheet_.get(); }
  const DibFile* PaintedMap() const { return paintedMap_.get(); }
  wxSize BackBufferSize() const { return backBitmap_.GetSize(); }
  // A copy of what the back buffer holds for the client area.
  wxImage BackBufferPicture();

  // Draws over the back buffer in window pixels, past the layers; the cover set here puts
  // such drawing away before the buffer changes (null for none).
  void DrawOverBackBuffer(const std::function<void(wxDC&)>& draw);
  void SetBackBufferCover(BackBufferCover* cover) { cover_ = cover; }
  // Has the window show the back buffer's rectangle (window pixels) at once.
  void ShowBackBufferRect(const wxRect& window);

  // The symbol sheet of the open view, for the hex information panel; null without a view.
  static const SheetImage* PublishedSymbolSheet();

private:
  // Where the map name's painted picture is; empty when there is none.
  std::string PaintedMapFile() const;
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  // Makes the back buffer at least as large as the client area; never shrinks it.
  bool EnsureBackBuffer();
  void UncoverBackBuffer();
  void DrawIntoBackBuffer(wxMemoryDC& dc, const MapRect& area, const wxRect& window);
  void ShiftBackBuffer(int dx, int dy);
  bool RenderSnapshot(const std::string& fileName, wxMemoryDC& memory, wxBitmap& bitmap);
  // Copies the terrain of the area from the cache, or paints it when tiles are missing.
  void DrawTerrain(wxDC& dc, const MapRect& area);
  MapRect TerrainWantedArea() const;
  // Paints a tile the next redraws want while nothing else waits.
  void OnIdle(wxIdleEvent& event);
  // Paints the terrain of the area afresh, flat or raised as the zoom is; onBlack when the
  // context's area is black and unclipped, as the terrain cache's fresh pictures are.
  void PaintTerrain(wxDC& dc, ClipRegionStack& clips, const MapRect& area, bool onBlack);
  TerrainLook CurrentTerrainLook() const;

  MapArtSet art_;
  MapSprites sprites_{*this, art_};
  std::unique_ptr<SheetImage> symbolSheet_;
  std::unique_ptr<DibFile> paintedMap_;
  std::string paintedMapFile_;        // the painted picture's file read last, empty for none
  LineStamps lineStamps_;             // the grid's lines as the renderer strokes them, for terrain painted in memory
  PaintedMapPicture paintedPicture_;  // the painted map made ready to copy
  TerrainCache terrain_{
      [this](wxDC& dc, ClipRegionStack& clips, const MapRect& area) { PaintTerrain(dc, clips, area, true); }};
  bool terrainUncached_ = false;  // set while the whole map is painted for a snapshot
  wxBitmap backBitmap_;           // what the window shows; at least the client area's size
  wxBitmap spareBitmap_;          // the back buffer's other half while it is shifted
  ClipRegionStack clipRegions_;
  HexClipRegions3D hexClips_;
  BackBufferCover* cover_ = nullptr;
  wxTimer blinkTimer_;
  MapFonts fonts_;
  bool nightShading_ = false;
  int hexTextColumns_ = 1;  // the columns the shown hex text's box reaches on each side
};
