#pragma once

// The field works a hex may hold: bits of the hex's flag word (`Forces::hexFlags`), which
// scenario and battle files store, so the values are fixed.
inline constexpr int kAbatisFlag = 1;
inline constexpr int kTrenchFlag = 2;
inline constexpr int kAbatisOrTrench = kAbatisFlag | kTrenchFlag;
