#pragma once

#include <array>
#include <string>

#include "kvb/src/Units/tables/NationLimits.h"

// The nations of the running title, in the order they were added. Index -1 stands
// for no nation throughout the engine; every query answers a neutral value for it
// and for any other index that names no nation.
class NationTable {
public:
  // Appends a nation without colour and returns its index; -1 when the table is full.
  int AddNation(int side, const std::string& name);

  int NationCount() const { return count_; }
  std::string NationName(int index) const;  // "Unknown" for no nation
  int NationSide(int index) const;          // -1 for no nation
  int NationRed(int index) const;
  int NationGreen(int index) const;
  int NationBlue(int index) const;
  void SetNationRed(int index, int value);
  void SetNationGreen(int index, int value);
  void SetNationBlue(int index, int value);

  // The name as order-of-battle files write it: every blank an underscore.
  std::string NationFileName(int index) const;
  // The first nation whose name equals the text with underscores turned into blanks
  // (letter case counts); -1 when none does.
  int FindNationByFileName(const std::string& fileName) const;

  // Empties the table.
  void Clear() { count_ = 0; }

  static constexpr std::size_t kMaxNameLength = 255;

private:
  struct Nation {
    std::string name;
    int side = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
  };

  const Nation* Find(int index) const;
  Nation* Find(int index);
  int Field(int index, int Nation::*field, int none) const;
  void SetField(int index, int Nation::*field, int value);

  std::array<Nation, kMaxNations> nations_{};
  int count_ = 0;
};

// Inline, as the path searches ask a hex's side for many of the steps they price.
inline const NationTable::Nation* NationTable::Find(int index) const {
  return index >= 0 && index < count_ ? &nations_[index] : nullptr;
}

inline int NationTable::Field(int index, int Nation::*field, int none) const {
  const Nation* nation = Find(index);
  return nation ? nation->*field : none;
}

inline int NationTable::NationSide(int index) const { return Field(index, &Nation::side, -1); }

// The running title's nations, filled at start-up.
NationTable& Nations();
