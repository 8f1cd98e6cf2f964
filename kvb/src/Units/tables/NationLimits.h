#pragma once

// The most nations a title has; per-nation tables hold this many entries.
inline constexpr int kMaxNations = 20;
// The index that stands for no nation.
inline constexpr int kNoNation = -1;
