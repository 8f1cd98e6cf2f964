#pragma once

// The parsed forms in which remote play sends one hex's full state, the withdrawn units and
// the side totals (Forces::ParseHexState and its kin read them whole from a message before
// anything of the game changes; Forces::ApplyHexState and its kin then put them in place).

// One hex's units and per-hex state.
struct HexStateRecord {};

// The game's whole list of units that left the map.
struct WithdrawnUnitsRecord {};

// Every nation's supply points and the side-state line of losses.
struct SideTotalsRecord {};
