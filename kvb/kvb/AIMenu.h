#pragma once

#include "kvb/kvb/ModemMenu.h"
#include "kvb/src/Units/map/HexCoor.h"

struct TripFireShot;

// The layer of the A/I menu: who controls each side and the computer opponent's steps.
class AIMenu : public ModemMenu {
public:
  AIMenu(bool campaign, int campaignSide);

  // Units entered the target hex, or fired from it: opportunity fire is drawn against them
  // from any enemy hex, or from the firer hex when one is given, and shown. True when a
  // fire took place. With reselect the target becomes the current hex afterwards.
  bool CheckTripFire(HexCoor firer, HexCoor target, bool reselect);

protected:
  // Shows and resolves the pending opportunity fire and every further one drawn at the same
  // target; with scroll the view goes to the target first.
  void ResolveTripFires(bool reselect, bool scroll);

private:
  // What the window shows before and after each fire of ResolveTripFires.
  void ShowFireBefore(const TripFireShot& shot, bool scroll);
  void ShowFireAfter(const TripFireShot& shot, const CharString& result, const CharString& supplyLines, bool reselect);
  // Waits one report interval under the wait cursor, so that the text on the map is read.
  void WaitReportInterval();
};
