/*
 * Reads and writes one weather entry as a line of text. Read takes the fields in the order Write
 * puts them out, so the two must change together.
 */
#include "kvb/src/Units/tables/WeatherPeriod.h"

#include <istream>
#include <ostream>
#include <string>

#include "kvb/src/Units/support/NumberText.h"

bool WeatherPeriod::Read(std::istream& in, int fileVersion, std::string* why) {
  std::string dateFault;
  start.Read(in, dateFault);
  if (why) *why = dateFault;
  ReadIntField(ReadIntField(ReadIntField(ReadIntField(in, chance), visibility), moveCost), artilleryFire);
  // An entry of an older version lacks this value, and fire then keeps what it held, 100 in a new
  // object.
  if (fileVersion >= kWeatherFireVersion) ReadIntField(in, fire);
  ReadIntField(in, attack);
  ReadUnsignedField(in, flags);
  in.ignore(1);
  name.ReadLine(in, '\n');
  return !in.fail();
}

void WeatherPeriod::Write(std::ostream& out) const {
  start.Write(out);
  out << ' ' << chance << ' ' << visibility << ' ' << moveCost << ' ' << artilleryFire << ' ' << fire << ' '
      << attack << ' ' << flags << ' ' << name << '\n';
}
