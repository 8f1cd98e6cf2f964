/*
 * Keeps a fixed array of nations, of which the first count_ are in use. The name and colour
 * queries and the colour setters go through Find, so an index outside 0 to count_ - 1 reads a
 * neutral value and writes nothing. The file-name form of a name is worked out on demand, not
 * stored.
 */
#include "kvb/src/Units/tables/NationTable.h"

#include <algorithm>

int NationTable::AddNation(int side, const std::string& name) {
  if (count_ >= kMaxNations) return kNoNation;
  Nation& nation = nations_[count_];
  // Clear only resets the count, so a reused slot may still hold an earlier nation's colours; they
  // are wiped here.
  nation = Nation{};
  nation.name = name.substr(0, kMaxNameLength);
  nation.side = side;
  return count_++;
}

NationTable::Nation* NationTable::Find(int index) {
  // Keeps the range check in one place; dropping const is sound because this overload runs only on
  // a non-const table.
  return const_cast<Nation*>(static_cast<const NationTable*>(this)->Find(index));
}

std::string NationTable::NationName(int index) const {
  const Nation* nation = Find(index);
  return nation ? nation->name : "Unknown";
}

void NationTable::SetField(int index, int Nation::*field, int value) {
  if (Nation* nation = Find(index)) nation->*field = value;
}

int NationTable::NationRed(int index) const { return Field(index, &Nation::red, 0); }
int NationTable::NationGreen(int index) const { return Field(index, &Nation::green, 0); }
int NationTable::NationBlue(int index) const { return Field(index, &Nation::blue, 0); }
void NationTable::SetNationRed(int index, int value) { SetField(index, &Nation::red, value); }
void NationTable::SetNationGreen(int index, int value) { SetField(index, &Nation::green, value); }
void NationTable::SetNationBlue(int index, int value) { SetField(index, &Nation::blue, value); }

std::string NationTable::NationFileName(int index) const {
  std::string name = NationName(index);
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

int NationTable::FindNationByFileName(const std::string& fileName) const {
  std::string name = fileName;
  std::replace(name.begin(), name.end(), '_', ' ');
  for (int index = 0; index < count_; ++index) {
    if (nations_[index].name == name) return index;
  }
  return kNoNation;
}

NationTable& Nations() {
  static NationTable nations;
  return nations;
}
