#pragma once

#include <string>
#include <vector>

#include "kvb/src/Units/state/GameDateTime.h"

class Forces;
class Item;
struct ReinforcementEntry;

// The rows of the Units menu's lists, as the dialogs show them. The entries of a side the
// computer plays with fog of war are left out of the three schedules, so a row counts the
// shown entries only; the arrived groups of the phasing side are all shown.

struct ReinforcementRow {
  std::string text;
  const ReinforcementEntry* entry = nullptr;
};

struct ItemRow {
  std::string text;
  const Item* item = nullptr;
};

// "* " for a time already past, the time, and the chance in brackets: as a percentage, or
// in words ("Low", "Med.", "High") when the entry's enemy is a computer playing with fog
// of war.
std::string ScheduleTimeText(const GameDateTime& time, int chance, const GameDateTime& now, bool chanceInWords);

std::vector<ReinforcementRow> ScheduledRows(const Forces& game);
std::vector<std::string> ArrivedRows(Forces& game);
std::vector<ItemRow> ReleaseRows(const Forces& game);
std::vector<ItemRow> WithdrawalRows(const Forces& game);
