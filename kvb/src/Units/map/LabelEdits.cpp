/*
 * Edits labels held in two linked structures: sequence_ keeps their order, and places_ finds them
 * by style, alignment, colour, x and then y. Both refer to the same nodes, so an insertion enters
 * the sequence before the index, and a deletion leaves the index before the sequence.
 */
#include "kvb/src/Units/map/LabelEdits.h"

#include <cmath>

namespace {

// The index is searched a little wider than the tolerance, and each key found is then
// tested exactly, so that rounding at the window's ends loses no match.
constexpr double kSearchMargin = 2 * LabelEdits::kLabelMatchTolerance;

bool IsWithinTolerance(double a, double b) { return std::fabs(a - b) <= LabelEdits::kLabelMatchTolerance; }

}  // namespace

LabelEdits::LabelEdits(const LinkedList<MapLabel>& labels) {
  for (const MapLabel& label : labels) Index(sequence_.InsertBefore(nullptr, label));
}

void LabelEdits::Apply(std::span<const MapLabel> edits) {
  for (const MapLabel& edit : edits) Apply(edit);
}

void LabelEdits::Apply(const MapLabel& edit) {
  if (edit.text.Length() > 0) {
    Insert(edit);
  } else {
    Delete(edit);
  }
}

// In A, B, C a second B lands between B and C, because only a strictly greater text ends the
// search.
void LabelEdits::Insert(const MapLabel& label) { Index(sequence_.InsertBefore(sequence_.FirstGreater(label.text), label)); }

void LabelEdits::Delete(const MapLabel& edit) {
  Node* match = FirstMatch(edit);
  if (!match) return;
  // The index finds the node in its stack by comparing places, so the node must still be in the
  // sequence here.
  Unindex(match);
  sequence_.Erase(match);
}

LabelEdits::Node* LabelEdits::FirstMatch(const MapLabel& edit) const {
  Node* first = nullptr;
  const auto end = places_.upper_bound(Column(edit.style, edit.alignment, edit.colour, edit.x + kSearchMargin));
  for (auto column = places_.lower_bound(Column(edit.style, edit.alignment, edit.colour, edit.x - kSearchMargin));
       column != end; ++column) {
    if (!IsWithinTolerance(std::get<3>(column->first), edit.x)) continue;
    const std::map<double, Stack>& rows = column->second;
    const auto last = rows.upper_bound(edit.y + kSearchMargin);
    for (auto row = rows.lower_bound(edit.y - kSearchMargin); row != last; ++row) {
      if (!IsWithinTolerance(row->first, edit.y)) continue;
      Node* candidate = *row->second.begin();
      // Each stack begins with its earliest label, so comparing these alone finds the earliest
      // match.
      if (!first || sequence_.PlaceOf(candidate) < sequence_.PlaceOf(first)) first = candidate;
    }
  }
  return first;
}

void LabelEdits::Index(Node* node) {
  const MapLabel& label = LabelSequence::LabelOf(node);
  std::map<double, Stack>& rows = places_[Column(label.style, label.alignment, label.colour, label.x)];
  // Places shift as other labels come and go, but the nodes' relative order does not, so a stack
  // stays sorted.
  rows.try_emplace(label.y, ByPlace{&sequence_}).first->second.insert(node);
}

void LabelEdits::Unindex(Node* node) {
  const MapLabel& label = LabelSequence::LabelOf(node);
  const auto column = places_.find(Column(label.style, label.alignment, label.colour, label.x));
  const auto row = column->second.find(label.y);
  row->second.erase(node);
  // FirstMatch reads the first node of a stack without a test, so an emptied one must not stay.
  if (!row->second.empty()) return;
  column->second.erase(row);
  if (column->second.empty()) places_.erase(column);
}
