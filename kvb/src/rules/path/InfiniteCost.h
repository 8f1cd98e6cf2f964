#pragma once

#include <limits>

// The cost of a step that cannot be taken or of a route that does not exist: the path graph
// answers it for a blocked step, and the solver and its route cache keep it for "no route".
inline constexpr float kInfiniteCost = std::numeric_limits<float>::max();
