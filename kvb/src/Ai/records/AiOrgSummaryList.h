#pragma once

#include "common/addons/LinkedList.h"
#include "kvb/src/Ai/records/AiOrgSummary.h"

class Item;

// The summaries of both sides' organisations and items, at most one an item, in the order
// they were made. The list owns them; the items they name belong to the open order of battle.
class AiOrgSummaryList {
public:
  // The item's summary. When there is none, a new one is made of every listed summary of
  // an organisation below the item, appended and returned: there is always one.
  AiOrgSummary& Get(const Item* organization);
  // The listed summary of the item; null when there is none.
  AiOrgSummary* Find(const Item* organization);
  const AiOrgSummary* Find(const Item* organization) const;
  // A copy of what Get answers, leaving the list as it is.
  AiOrgSummary Peek(const Item* organization) const;

  // Adds a unit at a hex: to the summary of its organisation, which is made when missing,
  // and to the summary of the unit's own item when the list holds one before it.
  void AddUnit(const MapUnit& unit, HexCoor hex, bool mark);
  // Merges the summary into every listed summary of an organisation above its own.
  void Propagate(const AiOrgSummary& summary);
  // Propagate for every listed summary, in list order.
  void PropagateAll();

  // Appends a summary as it is (one kept aside and put back).
  void Append(const AiOrgSummary& summary) { summaries_.Append(summary); }
  void Clear() { summaries_.Clear(); }
  const LinkedList<AiOrgSummary>& Summaries() const { return summaries_; }

private:
  // A new summary of the item, of every listed summary of an organisation below it.
  AiOrgSummary Made(const Item* organization) const;

  LinkedList<AiOrgSummary> summaries_;
};
