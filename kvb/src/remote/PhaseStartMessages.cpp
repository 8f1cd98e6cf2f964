/*
 * Runs a phase start or takes an opened scenario, and posts what came of it to the other player
 * from the lists that the game filled.
 */
#include "kvb/src/remote/PhaseStartMessages.h"

#include <utility>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Scenario/PhaseReportLists.h"
#include "kvb/src/remote/ActionPoster.h"

namespace {

template <class T>
std::vector<T> AsVector(const LinkedList<T>& list) {
  std::vector<T> values;
  for (const T& value : list) values.push_back(value);
  return values;
}

}  // namespace

CharString StartPhaseAndPost(Control& game, ActionPoster& poster, PhaseReportLists& lists) {
  CharString report;
  // NextPhase fills both the report and the lists, so it has to run before the posts below, which
  // read them.
  CharString shown = game.NextPhase(report, lists);
  poster.SendWeather();
  poster.PostHexListAndRemovals(AsVector(lists.changedHexes));
  std::vector<std::pair<int, HexCoor>> arrivals;
  for (const ArrivedReinforcement& arrival : lists.arrivals) arrivals.emplace_back(arrival.position, arrival.hex);
  poster.PostUnitsArrived(arrivals);
  poster.PostReleased(AsVector(lists.releasePositions));
  poster.PostWithdrawn(AsVector(lists.withdrawalPositions));
  // An empty report is not sent; the posts above go out even when their lists are empty.
  if (report.Length() > 0) poster.SendCommandReport(report.str());
  return shown;
}

void PostOpenedScenario(ActionPoster& poster, const PhaseReportLists& lists) {
  poster.SendGameState();
  poster.PostReleased(AsVector(lists.releasePositions));
  poster.PostHexListAndRemovals(AsVector(lists.changedHexes));
}
