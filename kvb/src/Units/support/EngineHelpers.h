#pragma once

class CharString;

// Small arithmetic and display words shared by the whole engine.

// An order-free key of two ints: the larger shifted left 16 bits, or-ed with the low 16 bits of the smaller.
int PairKey(int a, int b);
// The djb2 hash over the characters taken as signed bytes, with 32-bit wrap-around.
int HashString(const char* text);
// The ceiling of a / b as an integer.
int CeilQuotient(double a, double b);
// value rounded half away from zero (or toward minus infinity) to n decimal places.
double RoundToDecimals(double value, int decimals);
double FloorToDecimals(double value, int decimals);

// The unit of hex heights: "ft" in engine variant 4, "m" in every other.
CharString LengthUnitName(int engineVariant);
// "Low" up to 33, "Med." from 34 to 66, "High" above.
CharString LowMedHighText(int value);
// 1 for side 0, 0 for side 1, -1 for anything else.
int OtherSide(int side);
// Side 0 or side 1: not the -1 of a hex or an item that belongs to no side.
constexpr bool IsSide(int side) { return side == 0 || side == 1; }
