// Drawing speed of the map view on the two largest demo battles (Veldmark on the 60 x 40
// map, the corps battle Callowmere on the 120 x 80 map) with every unit and reinforcement
// on the map, in a 1600 x 1000 window centred where the units stand thickest: a full redraw and a scroll by one hex
// back and forth, across and down, at each zoom, of the terrain alone (units hidden), with the units, and with the
// units and their strength labels; a steady scroll one way into terrain not painted before; the first redraw after the
// grid is switched; and the reduced map with the forces' marks. Needs a display (run under xvfb-run) and the game
// home's generated art.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>

#include "common/xmfc/MessagePump.h"
#include "common/xmfc/ScrollAxis.h"
#include "kvb/src/view/window/PictureMemory.h"
#include "tests/kvb/src/view/units/UnitMapView.h"
#include "tests/support/DemoGame.h"
#include "tests/support/IdleWork.h"
#include "tests/support/TitleScope.h"

namespace {

constexpr std::array<const char*, 2> kBattles{"Veldmark.scn", "Callowmere.scn"};

// What is drawn over the terrain: nothing, the units, or the units with strength labels.
enum Layers { kTerrainOnly, kUnits, kUnitsAndStrengths };
constexpr std::array<const char*, 3> kLayerNames{"terrain", "units", "units, strength labels"};

// The axis a scroll moves along: the columns (across) or the rows (down).
enum Direction { kAcross, kDown };
constexpr std::array<const char*, 2> kDirectionNames{"across", "down"};

int UnitsOnMap(const Control& game) {
  int units = 0;
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) units += game.unitStacks[x][y].Count();
  }
  return units;
}

// The hex with the most units within four columns and rows of it: the view is centred there.
HexCoor BusiestHex(const Control& game) {
  constexpr int kReach = 4;
  HexCoor busiest{game.grid.Width() / 2, game.grid.Height() / 2};
  int most = -1;
  for (int x = kReach; x < game.grid.Width() - kReach; ++x) {
    for (int y = kReach; y < game.grid.Height() - kReach; ++y) {
      int units = 0;
      for (int dx = -kReach; dx <= kReach; ++dx) {
        for (int dy = -kReach; dy <= kReach; ++dy) units += game.unitStacks[x + dx][y + dy].Count();
      }
      if (units > most) {
        most = units;
        busiest = {x, y};
      }
    }
  }
  return busiest;
}

// One demo battle in its own window; the toolkit starts once for all of them.
struct BattleWindow {
  explicit BattleWindow(const char* scenario) : game(OpenDemoGame(FWN_GAME_HOME, scenario)) {
    PlaceAllReinforcements(*game);
    centre = BusiestHex(*game);
    frame = new wxFrame(nullptr, wxID_ANY, "Map view benchmark");
    view = new UnitMapView(frame, *game);
    frame->Show();
    frame->SetClientSize(1600, 1000);
    PumpMessages();
    view->ResetView();
    view->switches.style = 1;  // symbols with division colours: every piece a 2D stack draws
    view->switches.divisionColours = true;
    name = std::string(scenario, std::string(scenario).find('.'));
  }
  TitleScope title;
  std::unique_ptr<Control> game;
  wxFrame* frame = nullptr;
  UnitMapView* view = nullptr;
  std::string name;
  HexCoor centre;
};

std::array<std::unique_ptr<BattleWindow>, kBattles.size()>& Windows() {
  static std::array<std::unique_ptr<BattleWindow>, kBattles.size()> windows;
  return windows;
}

BattleWindow& Window(std::size_t battle) {
  auto& window = Windows().at(battle);
  if (!window) window = std::make_unique<BattleWindow>(kBattles.at(battle));
  return *window;
}

// Arguments: zoom, battle, layers. Sets the window up for them, its terrain painted, and
// names the case, with more at the end of the name.
UnitMapView& Prepare(benchmark::State& state, const std::string& more = {}) {
  const int zoom = static_cast<int>(state.range(0));
  BattleWindow& window = Window(static_cast<std::size_t>(state.range(1)));
  const auto layers = static_cast<Layers>(state.range(2));
  UnitMapView& view = *window.view;
  // The windows stand on one another: the one measured comes to the top.
  window.frame->Raise();
  PumpMessages();
  view.switches.unitsShown = layers != kTerrainOnly;
  view.showUnitStrengths = layers == kUnitsAndStrengths;
  view.ApplyZoom(zoom, window.centre.x, window.centre.y);
  DoIdleWork();
  state.SetLabel(window.name + ", zoom " + std::to_string(zoom) + ", " + kLayerNames.at(layers) +
                 (layers == kTerrainOnly ? "" : " (" + std::to_string(UnitsOnMap(*window.game)) + " units)") + more);
  return view;
}

void ViewCases(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}, {kTerrainOnly, kUnits, kUnitsAndStrengths}});
  benchmark->Unit(benchmark::kMillisecond);
}

void BM_FullRedraw(benchmark::State& state) {
  UnitMapView& view = Prepare(state);
  for (auto _ : state) view.RedrawView();
}
BENCHMARK(BM_FullRedraw)->Apply(ViewCases);

const ScrollAxis& AxisOf(const UnitMapView& view, Direction direction) {
  return direction == kAcross ? view.Columns() : view.Rows();
}

void Step(UnitMapView& view, Direction direction, bool forward) {
  if (direction == kAcross) {
    forward ? view.LineRight() : view.LineLeft();
  } else {
    forward ? view.LineDown() : view.LineUp();
  }
}

// Arguments: zoom, battle, layers, direction. Sets the window up for them and names the
// case; null (and the case skipped) when the map fits the window that way.
UnitMapView* PrepareScroll(benchmark::State& state, const std::string& more = {}) {
  const auto direction = static_cast<Direction>(state.range(3));
  UnitMapView& view = Prepare(state, std::string(", ") + kDirectionNames.at(direction) + more);
  if (AxisOf(view, direction).Range() > 0) return &view;
  state.SkipWithError("the map fits the window that way");
  return nullptr;
}

void ScrollCases(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}, {kTerrainOnly, kUnits, kUnitsAndStrengths}, {kAcross, kDown}});
  benchmark->Unit(benchmark::kMillisecond);
}

// One hex forward and back, over terrain already painted.
void BM_ScrollOneHex(benchmark::State& state) {
  UnitMapView* scrolled = PrepareScroll(state);
  if (scrolled == nullptr) return;
  UnitMapView& view = *scrolled;
  const auto direction = static_cast<Direction>(state.range(3));
  bool forward = AxisOf(view, direction).Position() < AxisOf(view, direction).Range();
  for (auto _ : state) {
    Step(view, direction, forward);
    forward = !forward;
  }
}
BENCHMARK(BM_ScrollOneHex)->Apply(ScrollCases);

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A player scrolling one way hex by hex: rounds of kSteps scrolls (fewer where the map
// ends sooner), each round from the first redraw of an emptied terrain cache, so that
// the scrolls reach terrain not painted before. With the last argument 1 the program is idle
// between scrolls, as between a held key's repeats, and paints the tiles the next scrolls
// want (idle_ms, its mean processor time per scroll, is not in the scroll's time); with 0
// the scrolls follow one another with no pause, as when the scroll box is dragged. The time
// is the mean scroll's; worst_ms is the slowest single scroll's processor time.
void BM_ScrollSteady(benchmark::State& state) {
  constexpr int kSteps = 20;
  const bool idleBetween = state.range(4) != 0;
  UnitMapView* scrolled = PrepareScroll(state, idleBetween ? ", idle between" : ", no pause");
  if (scrolled == nullptr) return;
  UnitMapView& view = *scrolled;
  const auto direction = static_cast<Direction>(state.range(3));
  const ScrollAxis& axis = AxisOf(view, direction);
  const int start = std::clamp(axis.Position() - kSteps / 2, 0, std::max(axis.Range() - kSteps, 0));
  const int steps = std::min(kSteps, axis.Range() - start);
  double worst = 0;
  double idle = 0;
  int step = 0;
  for (auto _ : state) {
    if (step == 0 || idleBetween) state.PauseTiming();
    if (step == 0) {
      direction == kAcross ? view.ScrollTo(start, view.Row()) : view.ScrollTo(view.Column(), start);
      view.MapContentsChanged();
      view.RedrawView();
    }
    if (idleBetween) {
      const double began = ThreadSeconds();
      DoIdleWork();
      idle += ThreadSeconds() - began;
    }
    if (step == 0 || idleBetween) state.ResumeTiming();
    const double began = ThreadSeconds();
    Step(view, direction, true);
    worst = std::max(worst, ThreadSeconds() - began);
    step = (step + 1) % steps;
  }
  state.counters["worst_ms"] = worst * 1e3;
  if (idleBetween) state.counters["idle_ms"] = benchmark::Counter(idle * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScrollSteady)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}, {kUnits}, {kAcross, kDown}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The grid switched on or off each time: the window's terrain is painted in place, its
// tiles being gone (the program is never idle here to paint them).
void BM_RedrawAfterLookChange(benchmark::State& state) {
  UnitMapView& view = Prepare(state);
  for (auto _ : state) view.SetOutlines();
}
BENCHMARK(BM_RedrawAfterLookChange)->Apply(ViewCases);

// The jump dialog's picture of the whole battle: the cached terrain, the marks of every
// occupied hex and the held objectives, the visible area and the current hex.
void BM_ReducedMapWithMarks(benchmark::State& state) {
  UnitMapView& view = *Window(static_cast<std::size_t>(state.range(0))).view;
  view.switches.unitsShown = true;
  const int width = 800;
  const int height = width * view.MapPixelHeight() / view.MapPixelWidth();
  wxBitmap bitmap(width, height, 24);
  wxMemoryDC dc(bitmap);
  for (auto _ : state) view.DrawReducedMap(dc, width, height);
  state.SetLabel(Window(static_cast<std::size_t>(state.range(0))).name);
}
BENCHMARK(BM_ReducedMapWithMarks)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  KeepPictureMemoryForReuse();  // as the program does at its start
  wxApp::SetInstance(new wxApp());
  wxInitializer toolkit(argc, argv);
  if (!toolkit.IsOk()) {
    std::fprintf(stderr, "the window toolkit could not start (is there a display?)\n");
    return 1;
  }
  wxInitAllImageHandlers();
  benchmark::RunSpecifiedBenchmarks();
  // The windows go while the toolkit runs, and the games with them before the title's
  // tables they restore.
  for (auto& window : Windows()) {
    if (window) window->frame->Destroy();
  }
  PumpMessages();
  for (auto& window : Windows()) window.reset();
  return 0;
}
