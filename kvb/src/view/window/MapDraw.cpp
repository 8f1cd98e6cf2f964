/*
 * Keeps the visible part of the hex map in a back bitmap, which the paint handler merely copies to
 * the window. A redraw turns a map rectangle into window pixels, draws terrain, current-hex
 * outline and text layers into the bitmap, then has that part of the window painted at once.
 * Terrain comes from cached tiles that idle events fill, or is painted directly when a tile is
 * missing or a snapshot is taken. Scrolling shifts the picture into a spare bitmap and swaps the
 * two. The scroll offsets link map and window pixels, so they must be up to date before anything
 * is drawn.
 */
#include "kvb/src/view/window/MapDraw.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/log.h>

#include "common/addons/Auxiliary.h"
#include "common/xmfc/WaitCursor.h"
#include "common/xmfc/XCMemoryDC.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapPenOptions.h"
#include "kvb/src/view/art/MapArtLocator.h"
#include "kvb/src/view/art/SnapshotFormat.h"
#include "kvb/src/view/art/SpritePlacement.h"
#include "kvb/src/view/geometry/HexClipBox3D.h"
#include "kvb/src/view/text/MapTextLayout.h"
#include "kvb/src/view/window/BitmapPaint.h"
#include "kvb/src/view/window/MapCursors.h"
#include "kvb/src/view/window/Terrain3DPainter.h"
#include "kvb/src/view/window/TerrainPainter.h"
#include "kvb/src/view/window/text/DcText.h"
#include "kvb/src/view/window/text/MapTextPainter.h"

namespace {

// Not owned: it points into the view constructed last, and that view's destructor sets it back to
// null.
const SheetImage* publishedSymbolSheet = nullptr;

// A context on the back buffer for one drawing pass. The bitmap is held by a context only
// while it is drawn into; the paint handler draws the bitmap itself.
class BackBufferPass {
public:
  explicit BackBufferPass(wxBitmap& bitmap) : context_(bitmap) {}
  wxMemoryDC& Dc() { return context_; }

private:
  wxMemoryDC context_;
};

constexpr int kCompassSymbol = 9;
constexpr int kCompassCell = 32;

wxBitmapType BitmapTypeOf(SnapshotFormat format) {
  switch (format) {
    case SnapshotFormat::Png: return wxBITMAP_TYPE_PNG;
    case SnapshotFormat::Jpeg: return wxBITMAP_TYPE_JPEG;
    case SnapshotFormat::Bmp: return wxBITMAP_TYPE_BMP;
  }
  return wxBITMAP_TYPE_INVALID;
}

// Words of the compass by orientation, for the sides Up, Up-Right, Down-Right, Down,
// Down-Left and Up-Left.
constexpr std::array<std::array<const char*, 6>, 8> kCompassWords{{
    {"N", "NE", "SE", "S", "SW", "NW"},
    {"NE", "SE", "S", "SW", "NW", "N"},
    {"E", "SE", "SW", "W", "NW", "NE"},
    {"SE", "S", "SW", "NW", "N", "NE"},
    {"S", "SW", "NW", "N", "NE", "SE"},
    {"SW", "NW", "N", "NE", "SE", "S"},
    {"W", "NW", "NE", "E", "SE", "SW"},
    {"NW", "N", "NE", "SE", "S", "SW"},
}};

}  // namespace

MapDraw::MapDraw(wxWindow* parent, const HexGrid* grid)
    : XCScroller(parent), MapState(grid), blinkTimer_(this, kBlinkTimer) {
  // Sheets are PNG or BMP; snapshots also JPEG.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxInitAllImageHandlers();
  // Stops the system from erasing the background before a paint, which would flicker under the
  // buffered picture.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  symbolSheet_ = MapArtSet::LoadSheet("", kMapSymbolSheet);
  publishedSymbolSheet = symbolSheet_.get();
  Bind(wxEVT_PAINT, &MapDraw::OnPaint, this);
  Bind(wxEVT_IDLE, &MapDraw::OnIdle, this);
  Bind(wxEVT_SIZE, &MapDraw::OnSize, this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent& event) { OnTimer(event.GetId()); }, kBlinkTimer);

  for (int slot = 0; slot < kMapCursorCount; ++slot) SetCursorSlot(slot, MapCursor(slot));
  EnsureBackBuffer();
  art_.UseSeason(seasonFolder.str());
  blinkTimer_.Start(kBlinkMilliseconds);
}

MapDraw::~MapDraw() {
  blinkTimer_.Stop();
  // If a second view was built in the meantime, its sheet is the published one and must stay so.
  if (publishedSymbolSheet == symbolSheet_.get()) publishedSymbolSheet = nullptr;
}

const SheetImage* MapDraw::PublishedSymbolSheet() { return publishedSymbolSheet; }

// Returns true when it made a new bitmap, whose content is plain black, so the caller has to
// redraw everything. Each dimension grows by itself: 800 x 600 held and a client area of 1000 x
// 500 give 1000 x 600. The 1 keeps the size valid while the window has no area.
bool MapDraw::EnsureBackBuffer() {
  const wxSize client = GetClientSize();
  const wxSize held = backBitmap_.IsOk() ? backBitmap_.GetSize() : wxSize(0, 0);
  if (backBitmap_.IsOk() && held.x >= client.x && held.y >= client.y) return false;
  UncoverBackBuffer();
  const wxSize size(std::max({held.x, client.x, 1}), std::max({held.y, client.y, 1}));
  backBitmap_ = wxBitmap(size, 24);
  BackBufferPass pass(backBitmap_);
  pass.Dc().SetBackground(*wxBLACK_BRUSH);
  pass.Dc().Clear();
  return true;
}

void MapDraw::OnPaint(wxPaintEvent&) {
  // The paint context is created even when there is no bitmap yet, because creating it is what
  // marks the damaged region as painted on Windows.
  wxPaintDC dc(this);
  if (backBitmap_.IsOk()) PaintWholeBitmap(dc, backBitmap_, 0, 0);
}

void MapDraw::OnSize(wxSizeEvent& event) {
  event.Skip();  // the scroller fits its pages to the new size too
  EnsureBackBuffer();
  ApplyScrollScales();
  RedrawView();
}

MapRect MapDraw::VisibleMapRect() const {
  const wxSize client = GetClientSize();
  return {ScrollOffsetX(), ScrollOffsetY(), ScrollOffsetX() + client.x, ScrollOffsetY() + client.y};
}

void MapDraw::RedrawRect(const MapRect& requested) {
  if (!backBitmap_.IsOk()) return;
  UncoverBackBuffer();
  // The client area also changes without a size event when the scroll bars come or go: a
  // buffer grown here is drawn whole.
  const MapRect area = EnsureBackBuffer() ? VisibleMapRect() : requested;
  const wxSize client = GetClientSize();
  // Turns map pixels into window pixels and cuts them to the client area. The rectangle built from
  // two points includes both corners, hence the - 1. With an offset of 100 and a client width of
  // 400, an area from 90 to 150 becomes window pixels 0 to 49.
  const wxRect window(wxPoint(std::max(area.left - ScrollOffsetX(), 0), std::max(area.top - ScrollOffsetY(), 0)),
                      wxPoint(std::min(area.right - ScrollOffsetX(), client.x) - 1,
                              std::min(area.bottom - ScrollOffsetY(), client.y) - 1));
  if (window.width <= 0 || window.height <= 0) return;
  {
    BackBufferPass pass(backBitmap_);
    DrawIntoBackBuffer(pass.Dc(), area, window);
  }
  // The pass has ended by now, so the paint that this sets off finds the bitmap free of any
  // context.
  ShowBackBufferRect(window);
}

void MapDraw::ShowBackBufferRect(const wxRect& window) {
  RefreshRect(window, false);
  // Runs the pending paint before returning instead of leaving it to the event loop.
  Update();
}

// Changes the bitmap alone; the window shows the result once it is painted, for instance through
// ShowBackBufferRect.
void MapDraw::DrawOverBackBuffer(const std::function<void(wxDC&)>& draw) {
  if (!backBitmap_.IsOk()) return;
  BackBufferPass pass(backBitmap_);
  draw(pass.Dc());
}

// A redraw that has to grow the buffer comes through here twice, so a cover must cope with being
// asked again when nothing is left to put back.
void MapDraw::UncoverBackBuffer() {
  if (cover_ == nullptr || !backBitmap_.IsOk()) return;
  BackBufferPass pass(backBitmap_);
  cover_->Uncover(pass.Dc());
}

void MapDraw::DrawIntoBackBuffer(wxMemoryDC& dc, const MapRect& area, const wxRect& window) {
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  dc.SetTextForeground(*wxBLACK);
  dc.SetTextBackground(*wxWHITE);
  // The clip is set while the origin is still 0, because the rectangle is in window pixels. The
  // shifted origin then lets the layers draw in map pixels: with an offset of 128, map pixel 200
  // lands on window pixel 72.
  PushClipRegion(dc, wxRegion(window));
  dc.SetDeviceOrigin(-ScrollOffsetX(), -ScrollOffsetY());
  DrawArea(dc, area);
  // In 3D DrawArea has drawn the outline already, clipped by the raised ground; a second one here
  // would lie over the hexes in front.
  if (!Is3D() && currentHexLit) DrawCurrentHexOutline(dc);
  PopClipRegion(dc);
  // Comes after the clip is popped, so this clip does not cut a text that reaches past the redrawn
  // rectangle.
  DrawTextLayers(dc, area);
  dc.SetDeviceOrigin(0, 0);
}

void MapDraw::DrawArea(wxDC& dc, const MapRect& area) {
  DrawTerrain(dc, area);
  if (!Is3D()) return;
  if (currentHexLit && Map() != nullptr && Map()->IsOnMap(currentHex.x, currentHex.y)) {
    // Raised hexes in front hide the lower part of the outline.
    PushClipRegion(dc, hexClips_.Region(*this, dc, TerrainClipBox3D(*this, currentHex.x, currentHex.y), currentHex.x,
                                        currentHex.y));
    DrawCurrentHexOutline(dc);
    PopClipRegion(dc);
  }
}

void MapDraw::DrawTerrain(wxDC& dc, const MapRect& area) {
  if (terrainUncached_) {
    PaintTerrain(dc, clipRegions_, area, false);
    return;
  }
  // Only the window shows: a redraw may ask for more, such as a fire line's far end.
  const MapRect shown = area.Intersected(VisibleMapRect());
  const TerrainLook look = CurrentTerrainLook();
  if (!terrain_.Copy(dc, shown, look)) terrain_.PaintOnce(dc, shown);
  // Names the tiles OnIdle should paint, so later redraws can copy them instead of painting.
  terrain_.Want(TerrainWantedArea(), look);
}

// What the window shows and a little around it, that a scroll by a hex finds painted; past
// the map's edges only as far as the window reaches.
MapRect MapDraw::TerrainWantedArea() const {
  constexpr int kAhead = TerrainCache::kTileSize / 4;
  const MapRect visible = VisibleMapRect();
  // For a kAhead of 64, a left edge at 300 asks from 236 and one at 10 from 0. A left edge of -30,
  // on a map centred in a wider window, stays at -30.
  return {std::max(visible.left - kAhead, std::min(visible.left, 0)),
          std::max(visible.top - kAhead, std::min(visible.top, 0)),
          std::min(visible.right + kAhead, std::max(visible.right, MapPixelWidth())),
          std::min(visible.bottom + kAhead, std::max(visible.bottom, MapPixelHeight()))};
}

void MapDraw::OnIdle(wxIdleEvent& event) {
  event.Skip();
  // Paints at most one waiting tile per event, so input gets its turn in between, and asks for
  // another idle event as long as there was something to paint.
  if (terrain_.PaintWaitingTile(CurrentTerrainLook())) event.RequestMore();
}

// The clip stack has to belong to the context passed in; the flat painter does without one. The
// line stamps serve just the two onBlack branches.
void MapDraw::PaintTerrain(wxDC& dc, ClipRegionStack& clips, const MapRect& area, bool onBlack) {
  if (Is3D()) {
    Terrain3DPainter painter(dc, *this, sprites_, clips, hexClips_, Season());
    if (onBlack) {
      painter.PaintOnBlack(area, paintedPicture_, lineStamps_);
    } else {
      painter.Paint(area, paintedPicture_);
    }
  } else if (onBlack) {
    TerrainPainter(*this, sprites_).PaintOnBlack(dc, area, lineStamps_);
  } else {
    TerrainPainter(*this, sprites_).Paint(dc, area);
  }
}

// Gathers the settings the cached tiles are tied to, so a new setting that changes the terrain's
// picture belongs here too. Season() is asked afresh while loadedSeason changes in
// UpdateSeasonArt, so the two can differ for a while.
TerrainLook MapDraw::CurrentTerrainLook() const {
  return {.map = Map(),
          .paintedMap = paintedMap_.get(),
          .zoom = Zoom(),
          .season = Season(),
          .artSeason = loadedSeason,
          .seasonFolder = seasonFolder.str(),
          .slopes = showSlopes,
          .outlines = showOutlines,
          .contours = showContours,
          .contourColour = contourColour,
          .contourWidth = contourWidth,
          .lightGrid = MapPenOptions::lightGrid};
}

void MapDraw::DrawTextLayers(wxDC& dc, const MapRect& area) {
  const MapTextPainter text(*this, fonts_, Season());
  if (showElevations) text.DrawElevations(dc, area);
  if (showCoordinates) text.DrawCoordinates(dc, area);
  if (showLabels) DrawLabels(dc);
  // Drawn last so that the box lies over numbers and labels.
  text.DrawHexText(dc);
}

void MapDraw::DrawLabels(wxDC& dc) {
  DrawCompass(dc);
  MapTextPainter(*this, fonts_, Season()).DrawPlaceLabels(dc, VisibleMapRect());
}

void MapDraw::SetLabels(bool on) {
  showLabels = on;
  if (on) compassHex = LabelsCompassHex(Column(), Row());
  RedrawView();
}

void MapDraw::SetAltLabels(bool on) {
  alternativeLabels = on;
  RedrawView();
}

void MapDraw::SetNightShading(bool on) {
  nightShading_ = on;
  RedrawView();
}

void MapDraw::SetOutlines() {
  showOutlines = !showOutlines;
  RedrawView();
}

void MapDraw::SetContours() {
  showContours = !showContours;
  RedrawView();
}

void MapDraw::SetSlopes() {
  showSlopes = !showSlopes;
  RedrawView();
}

void MapDraw::ShowHexText(const char* text, int x, int y, bool fullRedraw) {
  const HexCoor old = hexTextHex;
  hexText = text;
  hexTextHex = {x, y};
  if (fullRedraw || hexText.Length() == 0) {
    RedrawView();
    return;
  }
  int columns = HexTextColumns(hexText.Length(), Zoom());
  // A coordinate of -1 stands for no hex, so the old or the new place may be missing. The members
  // already hold the new text and hex, which is why redrawing around the old place wipes the old
  // box.
  if (old != hexTextHex || x == -1 || y == -1) {
    if (old.x != -1 && old.y != -1) RedrawAround(old.x, old.y, hexTextColumns_, 1);
    if (x != -1 && y != -1) RedrawAround(x, y, columns, 1);
  } else {
    // Same hex, new text: an old reach of 3 columns and a new one of 1 redraw 3, so the ends of
    // the longer box vanish as well.
    columns = std::max(columns, hexTextColumns_);
    RedrawAround(x, y, columns, 1);
  }
  hexTextColumns_ = columns;
}

void MapDraw::RedrawView() {
  // viewReady is off while zoom, scales and scroll position are being changed together; drawing
  // then would mix old and new values.
  if (viewReady) RedrawRect(VisibleMapRect());
}

void MapDraw::RedrawHex(int x, int y) {
  const int cx = HexX(x, y);
  const int cy = HexY(x, y);
  // Two rows above: counters, flags and raised art stand above the centre.
  RedrawRect({cx - ColumnPitch(), cy - 2 * HexHeight(), cx + ColumnPitch(), cy + HexHeight()});
}

void MapDraw::RedrawAround(int x, int y, int columns, int rows) {
  const int cx = HexX(x, y);
  const int cy = HexY(x, y);
  RedrawRect({cx - columns * ColumnPitch(), cy - rows * HexHeight(), cx + columns * ColumnPitch(), cy + rows * HexHeight()});
}

void MapDraw::SetCurrentHex(int x, int y) {
  if (currentHex != HexCoor(x, y)) {
    const HexCoor old = currentHex;
    // Stored before the old hex is redrawn, or that redraw would draw the outline there again.
    StoreCurrentHex(x, y);
    RedrawHex(old.x, old.y);
  }
  RedrawHex(currentHex.x, currentHex.y);
}

void MapDraw::StoreCurrentHex(int x, int y) {
  currentHex = {x, y};
  currentHexLit = true;
}

void MapDraw::DrawCurrentHexOutline(wxDC& dc) {
  if (Map() == nullptr || !Map()->IsOnMap(currentHex.x, currentHex.y)) return;
  const auto outline = HexOutline(currentHex.x, currentHex.y);
  // Sized from HexOutline's own array type, so the two cannot drift apart. DrawLines does not join
  // the last point to the first; a closed outline depends on the points given.
  std::array<wxPoint, std::tuple_size_v<decltype(outline)>> points;
  for (std::size_t i = 0; i < outline.size(); ++i) points[i] = {outline[i].x, outline[i].y};
  const bool gold = MapPenOptions::goldCurrentHex;
  dc.SetPen(wxPen(gold ? wxColour(255, 215, 0) : wxColour(255, 0, 0), 2));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawLines(static_cast<int>(points.size()), points.data());
  // Keeps the flag in step with the picture when the outline is drawn from elsewhere: the next
  // tick then puts it out.
  currentHexLit = true;
}

void MapDraw::OnTimer(int timerId) {
  XCScroller::OnTimer(timerId);
  if (timerId != kBlinkTimer) return;
  // Flipping the flag is enough, since the redraw paints the hex with the outline when lit and
  // without it when not.
  currentHexLit = !currentHexLit;
  if (Map() != nullptr && Map()->IsOnMap(currentHex.x, currentHex.y)) RedrawHex(currentHex.x, currentHex.y);
}

void MapDraw::SetHexBlink() {
  if (blinkCurrentHex) {
    blinkTimer_.Stop();
    // The timer may have stopped in the dark half of a blink; setting this before the redraw makes
    // the outline stay visible.
    currentHexLit = true;
    blinkCurrentHex = false;
    RedrawHex(currentHex.x, currentHex.y);
    return;
  }
  blinkTimer_.Start(kBlinkMilliseconds);
  blinkCurrentHex = true;
}

// Moves the buffered picture by (dx, dy) by drawing it shifted into the spare buffer, which
// then takes its place: a context does not copy onto itself correctly where the areas
// overlap. What the shift uncovers the scroller draws next.
void MapDraw::ShiftBackBuffer(int dx, int dy) {
  if (!backBitmap_.IsOk()) return;
  const wxSize client = GetClientSize();
  UncoverBackBuffer();
  // A shift as large as the client area leaves nothing worth keeping. With a width of 400 and dx
  // of -420, the strip drawn next covers the whole window anyway.
  if (client.x - std::abs(dx) <= 0 || client.y - std::abs(dy) <= 0) return;
  // The spare becomes the back buffer after the swap, so it must have the same size.
  if (!spareBitmap_.IsOk() || spareBitmap_.GetSize() != backBitmap_.GetSize()) {
    spareBitmap_ = wxBitmap(backBitmap_.GetSize(), 24);
  }
  {
    BackBufferPass pass(spareBitmap_);
    PaintWholeBitmap(pass.Dc(), backBitmap_, dx, dy);
  }
  std::swap(backBitmap_, spareBitmap_);
}

void MapDraw::ScrollContentX(int dx) { ShiftBackBuffer(dx, 0); }
void MapDraw::ScrollContentY(int dy) { ShiftBackBuffer(0, dy); }

// Expects the scroll position to be the new one already. A positive dx moved the picture right and
// opened a strip on the left: for a view from 100 to 500, dx 48 draws 100 to 148 and dx -48 draws
// 452 to 500.
void MapDraw::RedrawScrolledStripX(int dx) {
  const MapRect visible = VisibleMapRect();
  if (dx > 0) {
    RedrawRect({visible.left, visible.top, visible.left + dx, visible.bottom});
  } else {
    RedrawRect({visible.right + dx, visible.top, visible.right, visible.bottom});
  }
}

void MapDraw::RedrawScrolledStripY(int dy) {
  const MapRect visible = VisibleMapRect();
  if (dy > 0) {
    RedrawRect({visible.left, visible.top, visible.right, visible.top + dy});
  } else {
    RedrawRect({visible.left, visible.bottom + dy, visible.right, visible.bottom});
  }
}

ScrollPage MapDraw::PageSize() const {
  const wxSize client = GetClientSize();
  return PageOf(*this, client.x, client.y);
}

ScrollPosition MapDraw::CentredScrollPosition(int x, int y) const {
  // The leading :: picks the free function, which the member of the same name hides here.
  return ::CentredScrollPosition(PageSize(), x, y, Columns().Range(), Rows().Range());
}

void MapDraw::CentreOn(int x, int y) {
  const ScrollPosition centred = CentredScrollPosition(x, y);
  ScrollTo(centred.column, centred.row);
}

// The range is what the page leaves over: 40 map columns and a page of 25 give 15. It ends by
// centring on the current hex, so a resize moves the view there as well.
void MapDraw::ApplyScrollScales() {
  if (Map() == nullptr) return;
  const ScrollPage page = PageSize();
  SetHorizontalScale(ColumnPitch(), Map()->Width() - page.columns);
  SetVerticalScale(HexHeight(), Map()->Height() - page.rows);
  CentreOn(currentHex.x, currentHex.y);
}

void MapDraw::ApplyZoom(int zoom, int x, int y) {
  // Finishes paints still pending from the old zoom before anything changes.
  Update();
  viewReady = false;
  SetZoom(zoom);
  SetRedrawWholeView(true);
  // The ranges must fit the new zoom before the positions are set. This centres on the current
  // hex, and the two calls below then move to the wanted one: x 30 with a page of 25 columns
  // starts at column 18.
  ApplyScrollScales();
  const ScrollPage page = PageSize();
  SetHorizontalPosition(x - page.columns / 2);
  SetVerticalPosition(y - page.rows / 2);
  viewReady = true;
  SetRedrawWholeView(false);
  RedrawView();
}

// Drops the caches without redrawing; the caller has to do that.
void MapDraw::MapContentsChanged() {
  ReleaseJumpMapBitmap();
  terrain_.Clear();
  hexClips_.Clear();
}

void MapDraw::ResetView() {
  MapContentsChanged();
  viewReady = false;
  // Has to come before ApplyScrollScales, which centres on the current hex.
  currentHex = secondHex = {0, 0};
  ApplyScrollScales();
  viewReady = true;
  compassHex = {1, 1};
  hexText = "";
  hexTextHex = {-1, -1};
  hexTextKind = 0;
  UpdateSeasonArt();
  LoadPaintedMap();
  RedrawView();
}

void MapDraw::UpdateSeasonArt() {
  const int season = Season();
  if (season == loadedSeason) return;
  // A season without a folder keeps the folder used so far, and is still remembered as loaded, so
  // it is not looked up again on the next call.
  if (const auto folder = SeasonFolder(season)) seasonFolder = std::string(*folder);
  art_.UseSeason(seasonFolder.str());
  loadedSeason = season;
}

void MapDraw::LoadPaintedMap() {
  const std::string file = PaintedMapFile();
  if (file == paintedMapFile_) return;
  // Remembered before reading, so a file that fails to load is not tried again until the path
  // changes.
  paintedMapFile_ = file;
  paintedMap_.reset();
  paintedPicture_.Load(nullptr);
  if (file.empty()) return;
  auto picture = std::make_unique<DibFile>(file);
  if (!picture->IsLoaded()) return;
  // Taken over after a successful load, so paintedMap_ is either null or a loaded picture.
  paintedMap_ = std::move(picture);
  paintedPicture_.Load(paintedMap_.get());
}

std::string MapDraw::PaintedMapFile() const {
  if (mapName.Length() == 0) return {};
  const GameFilePath path = PaintedMapPath(mapName.str());
  if (!path.ok()) return {};
  return LocateFile(path.path).value_or(std::string());
}

void MapDraw::DrawCompass(wxDC& dc) {
  if (Zoom() != kZoom2DOut || Map() == nullptr || !Map()->IsOnMap(compassHex.x, compassHex.y)) return;
  const int cx = HexX(compassHex.x, compassHex.y);
  const int cy = HexY(compassHex.x, compassHex.y);
  if (symbolSheet_) {
    const MapPoint cell = SymbolCellOrigin(kZoom2DOut, kCompassSymbol);
    symbolSheet_->Draw(dc, {cx - kCompassCell / 2, cy - kCompassCell / 2, cx + kCompassCell / 2, cy + kCompassCell / 2},
                       {cell.x, cell.y, cell.x + kCompassCell, cell.y + kCompassCell});
  }
  const wxFont oldFont = dc.GetFont();
  dc.SetFont(wxFont(wxFontInfo(wxSize(0, 12)).FaceName("Times New Roman")));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // The word boxes get their own pen and brush: the ones the layers below leave behind
  // (the black margin brush among them) would hide the words.
  const wxDCPenChanger pen(dc, *wxBLACK_PEN);
  const wxDCBrushChanger brush(dc, *wxWHITE_BRUSH);
  // The clamp keeps an orientation outside 0 to 7 from reading past the table. Orientation 2
  // labels the upper neighbour E and the next one SE.
  const auto& words = kCompassWords[std::clamp(Map()->properties.compassOrientation, 0, 7)];
  int side = 0;
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next(), ++side) {
    HexCoor neighbour;
    // A neighbour off the map gets no word; the loop header still advances side, so the remaining
    // words stay with their directions.
    if (!Map()->Neighbor(d, compassHex.x, compassHex.y, neighbour)) continue;
    const int nx = HexX(neighbour.x, neighbour.y);
    const int ny = HexY(neighbour.x, neighbour.y);
    const wxString word(words[side]);
    const wxSize extent = dc.GetTextExtent(word);
    // The box is 2 pixels wider on both sides and a quarter taller than the text: an extent of 20
    // x 12 gives 24 x 15.
    dc.DrawRectangle(nx - extent.x / 2 - 2, ny - extent.y / 2, extent.x + 4, extent.y + extent.y / 4);
    dc.DrawText(word, BaselineOrigin(dc, word, nx - extent.x / 2, ny + extent.y / 2));
  }
  dc.SetFont(oldFont);
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
}

void MapDraw::SaveSnapshot(const std::string& fileName) {
  WaitCursor wait;
  bool saved = false;
  try {
    // Declared before the context, so it is destroyed after it. The 1 keeps the size valid for an
    // empty map.
    wxBitmap bitmap(std::max(MapPixelWidth(), 1), std::max(MapPixelHeight(), 1), 24);
    XCMemoryDC memory;
    if (bitmap.IsOk()) {
      memory->SelectObject(bitmap);
      currentHexLit = false;  // no current-hex outline in the picture; the next blink brings it back
      terrainUncached_ = true;  // the whole map at once would only churn the tiles
      saved = RenderSnapshot(fileName, memory.Dc(), bitmap);
    }
  } catch (const std::exception&) {
    saved = false;
  }
  // Reached after success and after a caught exception alike; left set, it would make later
  // redraws bypass the tiles.
  terrainUncached_ = false;
  if (!saved) throw std::runtime_error(kSnapshotError);
}

bool MapDraw::RenderSnapshot(const std::string& fileName, wxMemoryDC& memory, wxBitmap& bitmap) {
  const std::optional<SnapshotFormat> format = SnapshotFormatOf(fileName);
  if (!format) return false;
  memory.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  memory.SetTextForeground(*wxBLACK);
  memory.SetTextBackground(*wxWHITE);
  // With the origin at 0, map pixels are bitmap pixels. The text layers are not part of DrawArea,
  // so the call to DrawTextLayers that a window redraw makes has no counterpart here.
  DrawArea(memory, {0, 0, MapPixelWidth(), MapPixelHeight()});
  // The bitmap has to leave the context before its pixels are converted.
  memory.SelectObject(wxNullBitmap);
  const wxLogNull quiet;  // the caller reports the failure
  return bitmap.ConvertToImage().SaveFile(wxString::FromUTF8(fileName), BitmapTypeOf(*format));
}

wxImage MapDraw::BackBufferPicture() {
  const wxSize client = GetClientSize();
  const wxSize held = backBitmap_.IsOk() ? backBitmap_.GetSize() : wxSize(0, 0);
  // The buffer may be larger than the client area, as it does not shrink, or still smaller; the
  // part copied must lie inside both.
  const wxRect shown(0, 0, std::min(client.x, held.x), std::min(client.y, held.y));
  if (shown.IsEmpty()) return {};
  return backBitmap_.GetSubBitmap(shown).ConvertToImage();
}
