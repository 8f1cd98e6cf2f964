#pragma once

#include <array>

#include "common/addons/CharString.h"

// The orders of the Command menu by menu id, as the interface offers them for the selected
// units of a hex; each order's try operation is a member of the Move layer named after it.
struct UnitCommand {
  int id;
  const char* label;
};

inline constexpr std::array<UnitCommand, 21> kUnitCommands{{
    {301, "To Top of Stack"},
    {302, "To Bottom of Stack"},
    {303, "Turn Clockwise"},
    {304, "Turn Counterclockwise"},
    {305, "About Face"},
    {306, "Change Formation"},
    {307, "Change Skirmish/Squadron"},
    {308, "Change Block"},
    {309, "Change Extended Line"},
    {310, "Change to Charging"},
    {311, "Construct Breastworks"},
    {312, "Repair Bridge"},
    {313, "Remove From Map"},
    {316, "Use Ladders"},
    {317, "Change Sapper"},
    {318, "Repair Wall"},
    {319, "Use Archer Stakes"},
    {320, "Change Open Order"},
    {321, "Change Column of March"},
    {1607, ""},  // the Home key: the selected units take new places in the hex
    {1608, ""},  // the End key
}};

// The command of a menu id; null for an id that names no unit command.
const UnitCommand* FindUnitCommand(int id);
// The command's label as the title shows it: the labels name engineers as the siege
// variant does, and every other variant has its own word for them (EngineerWord).
CharString UnitCommandLabel(const UnitCommand& command, int engineVariant);
