#pragma once

#include <span>
#include <string>
#include <vector>

class Forces;
class Item;
struct MapUnit;

// The rows of the leader selection for command control, as the dialog shows them.

// The leaders of the side's nations, in the order of battle's order.
std::vector<Item*> SideLeaders(const Forces& game, int side);

// The leader's unit as its row pictures it: on foot when it leads a brigade, else mounted.
MapUnit LeaderRowUnit(Item* leader);

// The leader's name and the organisation above it, indented two blanks for each level of
// that organisation below the top one.
std::string LeaderRowText(const MapUnit& unit);

// For each unit, whether its leader is neither on the map, nor due as a reinforcement,
// nor arrived and waiting to be placed by the phasing side.
std::vector<bool> AbsentLeaders(const Forces& game, std::span<const MapUnit> units);
