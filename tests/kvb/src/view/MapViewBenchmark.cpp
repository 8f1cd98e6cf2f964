// Drawing speed of the map view on the large sample map: a full redraw of a 1600 x 1000
// window at each zoom (every terrain layer) and a scroll by one hex; a full redraw at every
// zoom, flat and raised, with the demo battle's forces over the terrain; and the reduced
// map with the forces' marks. Needs a display (run under xvfb-run) and the game home's
// generated art.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>

#include "common/addons/Auxiliary.h"
#include "common/xmfc/MessagePump.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/window/MapDraw.h"
#include "tests/kvb/src/view/units/UnitMapView.h"
#include "tests/support/TitleScope.h"
#include "tools/mapmaker/MapSource.h"

namespace {

// One window for every benchmark: the toolkit starts once.
struct MapWindow {
  MapWindow() {
    SetGameHome(FWN_GAME_HOME);
    std::ifstream in(std::filesystem::path(FWN_MAP_SOURCES_DIR) / "Wendmoor.txt");
    MapSource source;
    source.Read(in, "Wendmoor.txt", grid);
    frame = new wxFrame(nullptr, wxID_ANY, "Map view benchmark");
    view = new MapDraw(frame, &grid);
    frame->Show();
    frame->SetClientSize(1600, 1000);
    PumpMessages();
    view->ResetView();
  }
  HexGrid grid;
  wxFrame* frame = nullptr;
  MapDraw* view = nullptr;
};

int UnitsOnMap(const Control& game) {
  int units = 0;
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) units += game.unitStacks[x][y].Count();
  }
  return units;
}

MapWindow& Window() {
  static MapWindow window;
  return window;
}

// The demo battle on the same map, with every unit and reinforcement on it.
struct UnitWindow {
  UnitWindow() : game(DeployedVeldmark(FWN_GAME_HOME)) {
    frame = new wxFrame(nullptr, wxID_ANY, "Unit layer benchmark");
    view = new UnitMapView(frame, *game);
    frame->Show();
    frame->SetClientSize(1600, 1000);
    PumpMessages();
    view->ResetView();
  }
  TitleScope title;
  std::unique_ptr<Control> game;
  wxFrame* frame = nullptr;
  UnitMapView* view = nullptr;
};

UnitWindow& UnitsWindow() {
  static UnitWindow window;
  return window;
}

void BM_FullRedraw(benchmark::State& state) {
  MapDraw& view = *Window().view;
  view.ApplyZoom(static_cast<int>(state.range(0)), 30, 20);
  for (auto _ : state) view.RedrawView();
  state.SetLabel("zoom " + std::to_string(state.range(0)));
}
BENCHMARK(BM_FullRedraw)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Style 1 (symbols) with division colours: every piece the 2D unit layer draws for a
// stack; in the 3D zooms the figures on their bases with their flags. The second argument
// adds the strength labels.
void BM_FullRedrawWithUnits(benchmark::State& state) {
  UnitMapView& view = *UnitsWindow().view;
  view.switches.style = 1;
  view.switches.divisionColours = true;
  view.showUnitStrengths = state.range(1) != 0;
  view.ApplyZoom(static_cast<int>(state.range(0)), 26, 18);
  for (auto _ : state) view.RedrawView();
  state.SetLabel("zoom " + std::to_string(state.range(0)) + ", " + std::to_string(UnitsOnMap(*UnitsWindow().game)) +
                 " units" + (view.showUnitStrengths ? ", strength labels" : ""));
}
BENCHMARK(BM_FullRedrawWithUnits)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

// The jump dialog's picture of the whole battle: the cached terrain, the marks of every
// occupied hex and the held objectives, the visible area and the current hex.
void BM_ReducedMapWithMarks(benchmark::State& state) {
  UnitMapView& view = *UnitsWindow().view;
  const int width = 800;
  const int height = width * view.MapPixelHeight() / view.MapPixelWidth();
  wxBitmap bitmap(width, height, 24);
  wxMemoryDC dc(bitmap);
  for (auto _ : state) view.DrawReducedMap(dc, width, height);
}
BENCHMARK(BM_ReducedMapWithMarks)->Unit(benchmark::kMillisecond);

void BM_ScrollOneHex(benchmark::State& state) {
  MapDraw& view = *Window().view;
  view.ApplyZoom(static_cast<int>(state.range(0)), 30, 20);
  bool right = true;
  for (auto _ : state) {
    right ? view.LineRight() : view.LineLeft();
    right = !right;
  }
  state.SetLabel("zoom " + std::to_string(state.range(0)));
}
BENCHMARK(BM_ScrollOneHex)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  wxApp::SetInstance(new wxApp());
  wxInitializer toolkit(argc, argv);
  if (!toolkit.IsOk()) {
    std::fprintf(stderr, "the window toolkit could not start (is there a display?)\n");
    return 1;
  }
  wxInitAllImageHandlers();
  benchmark::RunSpecifiedBenchmarks();
  Window().frame->Destroy();
  UnitsWindow().frame->Destroy();
  return 0;
}
