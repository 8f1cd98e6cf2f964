#pragma once

#include <array>
#include <vector>

// The 63 non-empty side sets, in the order the road sheets lay out their cells.
inline constexpr int kSideSetCount = 63;
extern const std::array<int, kSideSetCount> kSideSetOrder;

// Per side set (by its position in kSideSetOrder), the art cells a hex crossed by roads on
// exactly those sides may use, ascending.
extern const std::vector<int> kVillageCandidates[kSideSetCount];
extern const std::vector<int> kOrchardCandidates[kSideSetCount];
extern const std::vector<int> kForestCandidates[kSideSetCount];
