#include "kvb/src/rules/TripFireSequence.h"

#include "kvb/src/rules/TripFire.h"

int ResolveTripFires(TripFire& game, const TripFireShow& show) {
  int resolved = 0;
  while (game.IsTripFirePending()) {
    const TripFireShot shot{game.firerHex, game.targetHex, game.firerPosition};
    if (show.before) show.before(shot, resolved == 0);
    CharString supplyLines;
    const CharString result = game.ResolveTripFire(supplyLines);
    ++resolved;
    if (show.after) show.after(shot, result, supplyLines);
    // Each fire makes the next one at the same target rarer, until a check finds no firer.
    if (!game.CheckTripFire(shot.target.x, shot.target.y)) break;
  }
  if (resolved > 0 && show.done) show.done();
  return resolved;
}
