/*
 * Holds the summaries in one list, searched from the front, and passes figures up the order of
 * battle. Units are first added to their own organisation's summary, and propagation then merges
 * each summary into its listed ancestors at any height. With own strengths of 50 for a top
 * organisation, 100 below it and 400 below that, the middle one gets a sub-strength of 400 and the
 * top one 500.
 */
#include "kvb/src/Ai/records/AiOrgSummaryList.h"

#include <utility>

#include "kvb/src/Units/oob/Item.h"

namespace {

// The ancestor is an organisation above the item, not the item itself.
bool IsProperAncestor(const Item* ancestor, const Item* item) {
  // Leaving out the item itself keeps Propagate from merging a summary into itself while it walks
  // the same list.
  return ancestor && item && ancestor != item && ancestor->IsAncestorOf(item);
}

}  // namespace

AiOrgSummary* AiOrgSummaryList::Find(const Item* organization) {
  return const_cast<AiOrgSummary*>(std::as_const(*this).Find(organization));
}

const AiOrgSummary* AiOrgSummaryList::Find(const Item* organization) const {
  for (const AiOrgSummary& summary : summaries_) {
    if (summary.organization == organization) return &summary;
  }
  return nullptr;
}

AiOrgSummary AiOrgSummaryList::Made(const Item* organization) const {
  AiOrgSummary made(organization);
  for (const AiOrgSummary& summary : summaries_) {
    if (IsProperAncestor(organization, summary.organization)) made.Merge(summary);
  }
  return made;
}

AiOrgSummary& AiOrgSummaryList::Get(const Item* organization) {
  if (AiOrgSummary* listed = Find(organization)) return *listed;
  return summaries_.Append(Made(organization))->value;
}

AiOrgSummary AiOrgSummaryList::Peek(const Item* organization) const {
  const AiOrgSummary* listed = Find(organization);
  return listed ? *listed : Made(organization);
}

void AiOrgSummaryList::AddUnit(const MapUnit& unit, HexCoor hex, bool mark) {
  const Item* organization = unit.Organization();
  for (AiOrgSummary& summary : summaries_) {
    // The search ends here, so a unit that is its own organisation is counted once.
    if (summary.organization == organization) {
      summary.AddUnit(unit, hex, mark);
      return;
    }
    if (summary.organization == unit.item) summary.AddUnit(unit, hex, mark);
  }
  // The new summary starts empty instead of coming from Get, so lower organisations enter it only
  // through propagation and not twice.
  AiOrgSummary made(organization);
  made.AddUnit(unit, hex, mark);
  summaries_.Append(made);
}

void AiOrgSummaryList::Propagate(const AiOrgSummary& summary) {
  for (AiOrgSummary& listed : summaries_) {
    if (IsProperAncestor(listed.organization, summary.organization)) listed.Merge(summary);
  }
}

void AiOrgSummaryList::PropagateAll() {
  for (const AiOrgSummary& summary : summaries_) Propagate(summary);
}
