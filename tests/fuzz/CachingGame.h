#pragma once

#include <map>
#include <string>
#include <utility>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/Units/tables/PdtTable.h"

// A game whose map and parameter files are parsed once per process. The game home's files
// do not change while the fuzzer runs, so a read that names a pair already read takes the
// parsed copies and runs the rest of the layers' read (order of battle, per-hex tables) as
// usual. Reads that fail are not kept and go through the files every time.
class CachingGame : public Control {
public:
  bool Read(CharString& errorText) override;

private:
  struct Parsed {
    HexGrid grid;
    PdtTable parameters;
  };
  std::map<std::pair<std::string, std::string>, Parsed> parsed_;
};
