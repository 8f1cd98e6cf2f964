/*
 * Sorts the turn's clock time into daylight, dawn, dusk and night by comparing minutes since
 * midnight with the times in the parameter table. Twilight is cut from the daylight span, from its
 * start for dawn and from its end for dusk.
 */
#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

int Minutes(int hour, int minute) { return hour * 60 + minute; }

}  // namespace

int Count::MinuteOfDay() const { return Minutes(turnState.date.hour, turnState.date.minute); }

bool Count::IsDaylight() const {
  const TimeParameters& time = GetPdtTable()->time;
  const int now = MinuteOfDay();
  // The dawn minute is already daylight, the dusk minute no longer.
  return now >= Minutes(time.dawnHour, time.dawnMinute) && now < Minutes(time.duskHour, time.duskMinute);
}

bool Count::IsDawn() const {
  const TimeParameters& time = GetPdtTable()->time;
  const int dawn = Minutes(time.dawnHour, time.dawnMinute);
  const int now = MinuteOfDay();
  // With dawn at 6:00 and one twilight hour, dawn covers minutes 360 to 419.
  return time.twilightHours > 0 && now >= dawn && now < dawn + Minutes(time.twilightHours, 0);
}

bool Count::IsDusk() const {
  const TimeParameters& time = GetPdtTable()->time;
  const int dusk = Minutes(time.duskHour, time.duskMinute);
  const int now = MinuteOfDay();
  return time.twilightHours > 0 && now >= dusk - Minutes(time.twilightHours, 0) && now < dusk;
}

bool Count::IsFullDaylight() const { return IsDaylight() && !IsDawn() && !IsDusk(); }

bool Count::IsNight() const { return !IsDaylight() && !IsDawn() && !IsDusk(); }
