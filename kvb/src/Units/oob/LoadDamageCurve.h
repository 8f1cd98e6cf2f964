#pragma once

#include <array>
#include <iosfwd>

struct LoadRecord;

// The damage of one load at each range step, up to the last step the tables hold.
inline constexpr int kDamageCurveSteps = 100;
// Weapon ids the damage tables hold: 0 to kDamageTableWeaponIds - 1.
inline constexpr int kDamageTableWeaponIds = 200;
// The shortest range step in metres (the small map scale); a load must end within the
// tables at that step.
inline constexpr int kShortestRangeStep = 40;
inline constexpr double kLongestTableRange = (kDamageCurveSteps - 1) * kShortestRangeStep;
using DamageCurve = std::array<double, kDamageCurveSteps>;

// Fills the soft and hard damage of a load by range step (the step in metres: 40 on the
// small map scale, 100 otherwise). The damage climbs or falls linearly from the minimum to
// the effective range, then decays geometrically to the maximum range; steps beyond the
// maximum range hold 0. Invalid parameters leave both curves at 0 and are reported on
// the error stream; so are curves that would run past the last step, which are cut there.
// Every stored value is finite and rounded to two decimals.
bool BuildLoadDamageCurve(const LoadRecord& load, int rangeStep, DamageCurve& soft, DamageCurve& hard, std::ostream& errors);
