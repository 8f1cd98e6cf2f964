// The table of the View menu and its Highlight submenu.
#include "kvb/kvb/menus/CommandTable.h"

using R = CommandRow;
using H = CommandHandler;

// The rows form one flat list in which position decides the menu: those between
// Submenu("Highlight") and End belong to the submenu, and the separator and zoom rows after End
// are back in the View menu itself. Moving either marker moves commands from one menu to the
// other. The rows also feed the accelerator list that ProgramKeys builds, so a key given here
// works as a shortcut as well as being part of the menu's table.
std::span<const CommandRow> ViewMenuRows() {
  // Built once, on the first call, and static because the returned span only points at the rows: a
  // plain local vector would be gone before the caller read them. No modifier and key pair occurs
  // twice in this table, which a new row should keep. F alone is Fired/Fought Units while Shift
  // with F is Fire Range, and the slash of Map Combat Modifiers has a different code from the
  // keypad divide of Routed Units. A row may leave the key list out, as Units With Ladders does,
  // and then gets no accelerator.
  static const std::vector<CommandRow> rows{
      R::Check(kCmdUnitsOff, "Units Off", H::Display, {{kKeyPlain, 'U'}}),
      R::Check(kCmdLeadersOnTop, "Leaders On Top", H::Display, {{kKeyPlain, 'L'}}),
      R::Check(kCmdUnitBases, "Unit Bases", H::Display, {{kKeyPlain, 'B'}}),
      R::Check(kCmdLeaderFlags, "Leader Flags", H::Display, {{kKeyPlain, 'T'}}),
      R::Check(kCmdCarnage, "3D Carnage", H::Display, {{kKeyPlain, kKeyBack}}),
      R::Check(kCmdObjectives, "Objectives", H::Display, {{kKeyPlain, 'O'}}),
      R::Check(kCmdSupplySources, "Supply Sources", H::Display, {{kKeyPlain, 'Y'}}),
      R::Check(kCmdVisibleHexes, "Visible Hexes", H::Display, {{kKeyPlain, 'V'}}),
      R::Check(kCmdCommandRange, "Command Range", H::Display, {{kKeyPlain, 'C'}}),
      R::Check(kCmdReachableHexes, "Reachable Hexes", H::Display, {{kKeyPlain, 'H'}}),
      R::Check(kCmdFireRange, "Fire Range", H::Display, {{kKeyShift, 'F'}}),
      R::Check(kCmdMapLabels, "Map Labels", H::Display, {{kKeyPlain, '`'}}),
      R::Check(kCmdFullScreenMap, "Full Screen Map", H::Display, {{kKeyPlain, '\\'}}),
      R::Check(kCmdHexOutlines, "Hex Outlines", H::Display, {{kKeyPlain, '0'}}),
      R::Check(kCmdMapSlopes, "2D Map Slopes", H::Display, {{kKeyPlain, ']'}}),
      R::Check(kCmdMapContours, "Map Contours", H::Display, {{kKeyPlain, '['}}),
      R::Check(kCmdMapElevations, "Map Elevations", H::Display, {{kKeyPlain, '.'}}),
      R::Check(kCmdMapCoordinates, "Map Coordinates", H::Display, {{kKeyPlain, ','}}),
      R::Check(kCmdMapCombatModifiers, "Map Combat Modifiers", H::Display, {{kKeyPlain, '/'}}),
      R::Check(kCmdMapUnitStrength, "Map Unit Strength", H::Display, {{kKeyPlain, kKeyTab}}),
      R::Item(kCmdJumpDialog, "Jump Dialog", H::Display, {{kKeyPlain, 'J'}}),
      R::Check(kCmdAiOrders, "AI Orders", H::Display, {{kKeyPlain, ';'}}),
      R::Check(kCmdDivisionColours, "Division Colors", H::Display, {{kKeyPlain, 'Z'}}),
      R::Submenu("Highlight"),
      R::Check(kCmdFixedUnits, "Fixed Units", H::Display, {{kKeyPlain, 'X'}}),
      R::Check(kCmdSpottedUnits, "Spotted Units", H::Display, {{kKeyPlain, 'E'}}),
      R::Check(kCmdLowOnAmmo, "Low on or Out of Ammo, or Uncrewed", H::Display, {{kKeyPlain, 'A'}}),
      R::Check(kCmdFiredUnits, "Fired/Fought Units", H::Display, {{kKeyPlain, 'F'}}),
      R::Check(kCmdMovedUnits, "Moved Units", H::Display, {{kKeyPlain, 'M'}}),
      R::Check(kCmdRoutedUnits, "Routed Units", H::Display, {{kKeyPlain, kKeyPadDivide}}),
      R::Check(kCmdDisorderedUnits, "Disordered Units", H::Display, {{kKeyPlain, 'D'}}),
      R::Check(kCmdDetachedUnits, "Detached Units", H::Display, {{kKeyPlain, 'W'}}),
      R::Check(kCmdHighFatigue, "High Fatigued Units", H::Display, {{kKeyPlain, 'G'}}),
      R::Check(kCmdExtendedLineUnits, "Extended Line Units", H::Display, {{kKeyPlain, kKeyPadAdd}}),
      R::Check(kCmdIsolatedUnits, "Isolated Units", H::Display, {{kKeyPlain, 'I'}}),
      R::Check(kCmdMixedStacks, "Mixed Unit Stacks", H::Display, {{kKeyPlain, kKeyPadMultiply}}),
      R::Check(kCmdNonFullStrengthUnits, "Non-Full Strength Units", H::Display, {{kKeyPlain, kKeyPadSubtract}}),
      R::Check(kCmdSupplyWagons, "Supply Wagons", H::Display, {{kKeyPlain, 'S'}}),
      R::Check(kCmdOrganisation, "Organization", H::Display, {{kKeyPlain, 'Q'}}),
      R::Check(kCmdCommandedUnits, "Commanded Units", H::Display, {{kKeyPlain, 'K'}}),
      R::Check(kCmdLadderUnits, "Units With Ladders", H::Display),
      R::End(),
      R::Separator(),
      R::Check(kCmdZoomExtremeOut, "2D Extreme Zoom-Out view", H::Display, {{kKeyPlain, '1'}}),
      R::Check(kCmdZoomOut2D, "2D Zoom-Out View", H::Display, {{kKeyPlain, '2'}}),
      R::Check(kCmdZoomNormal2D, "2D Normal View", H::Display, {{kKeyPlain, '3'}}),
      R::Check(kCmdZoomOut3D, "3D Zoom-Out View", H::Display, {{kKeyPlain, '4'}}),
      R::Check(kCmdZoomNormal3D, "3D Normal View", H::Display, {{kKeyPlain, '5'}}),
  };
  // The vector converts to a span of its rows without copying them. As the vector is const and
  // static, each call hands out the same rows and the span stays valid while the program runs.
  return rows;
}
