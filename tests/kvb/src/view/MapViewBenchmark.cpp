// Drawing speed of the map view on the large sample map: a full redraw of a 1600 x 1000
// window at each zoom (every terrain layer, no units yet) and a scroll by one hex. Needs a
// display (run under xvfb-run) and the game home's generated art.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>

#include "common/addons/Auxiliary.h"
#include "common/xmfc/MessagePump.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/window/MapDraw.h"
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

MapWindow& Window() {
  static MapWindow window;
  return window;
}

void BM_FullRedraw(benchmark::State& state) {
  MapDraw& view = *Window().view;
  view.ApplyZoom(static_cast<int>(state.range(0)), 30, 20);
  for (auto _ : state) view.RedrawView();
  state.SetLabel("zoom " + std::to_string(state.range(0)));
}
BENCHMARK(BM_FullRedraw)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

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
  return 0;
}
