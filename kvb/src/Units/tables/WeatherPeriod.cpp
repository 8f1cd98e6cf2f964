#include "kvb/src/Units/tables/WeatherPeriod.h"

#include <istream>
#include <ostream>

bool WeatherPeriod::Read(std::istream& in, int fileVersion) {
  start.Read(in);
  ReadIntField(ReadIntField(ReadIntField(ReadIntField(in, chance), visibility), moveCost), artilleryFire);
  if (fileVersion >= kWeatherFireVersion) ReadIntField(in, fire);
  ReadIntField(in, attack);
  std::uint32_t readFlags = 0;
  if (in >> readFlags) flags = readFlags;
  in.ignore(1);
  name.ReadLine(in, '\n');
  return !in.fail();
}

void WeatherPeriod::Write(std::ostream& out) const {
  start.Write(out);
  out << ' ' << chance << ' ' << visibility << ' ' << moveCost << ' ' << artilleryFire << ' ' << fire << ' '
      << attack << ' ' << flags << ' ' << name << '\n';
}
