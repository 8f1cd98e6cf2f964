#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "kvb/src/Units/state/GameDateTime.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/oob/UnitGroup.h"

class ItemLookup;

// One scheduled reinforcement.
struct ReinforcementEntry {
  // An alternative entry hex with its percent chance.
  struct EntryHex {
    HexCoor hex;
    int percent = 0;
    friend bool operator==(const EntryHex&, const EntryHex&) = default;
  };

  UnitGroup group;
  GameDateTime arrival;  // the earliest arrival time
  int chance = 0;        // percent chance of arriving when due
  int bonus = 0;         // added to the chance; grows after each failed roll while below 10
  std::vector<EntryHex> entryHexes;

  // arrival, chance, bonus, the group, then the entry hexes, each on its own line.
  void Write(std::ostream& out, const ItemLookup& items) const;
  // Files before version 6 have no bonus (it reads as 0), before version 7 no entry hexes.
  bool Read(std::istream& in, const ItemLookup& items, int fileVersion, std::string& error);
};

inline constexpr int kReinforcementBonusVersion = 6;
inline constexpr int kEntryHexesVersion = 7;
