// The tables of the File, Turn, Command, Melee, Units and Info menus.
#include "kvb/kvb/menus/CommandTable.h"

using R = CommandRow;
using H = CommandHandler;

// No row here has a key, so ShownKeyOf gives null for all of them. The handler is set row by row:
// Save, Save As and Exit go to the document layer, the others to the file layer.
std::span<const CommandRow> FileMenuRows() {
  // The rows are built on the first call and live until the program ends. The span returned here
  // and the row pointers of FindCommand lead into them, so the vector must stay static and must
  // not change afterwards.
  static const std::vector<CommandRow> rows{
      R::Item(kCmdNew, "New...", H::File),
      R::Item(kCmdOpen, "Open...", H::File),
      R::Item(kCmdSave, "Save", H::Document),
      R::Item(kCmdSaveAs, "Save As...", H::Document),
      R::Separator(),
      R::Item(kCmdSelection, "Selection...", H::File),
      R::Item(kCmdSnapshot, "Snapshot...", H::File),
      R::Item(kCmdReplay, "Replay...", H::File),
      R::Separator(),
      R::Item(kCmdExit, "Exit", H::Document),
  };
  return rows;
}

// The menu shows "Next" by turns; a game whose turn is made of separate phases puts the
// command by phases in its place, and both answer Ctrl+N.
std::span<const CommandRow> TurnMenuRows() {
  // The alternate has to follow its item directly, because ShownKeyOf looks no further than the
  // next row. Ctrl+N is listed once, on the alternate; a row put between the two would leave
  // "Next" by turns without a shown key.
  static const std::vector<CommandRow> rows{
      R::Item(kCmdNextTurn, "Next", H::Turn),
      R::Alternate(kCmdNextPhase, "Next", H::Turn, {{kKeyCtrl, 'N'}}),
  };
  return rows;
}

// The first key of a row is the one its menu item shows, so the Ctrl letter stands before the
// keypad keys: Turn Clockwise shows Ctrl+H. The keypad keys come in two codes, one for Num Lock on
// and one for off, such as kKeyPad6 and kKeyPadRight, and a row needs both to answer in either
// state.
std::span<const CommandRow> CommandMenuRows() {
  // Together with the Turn and Melee menus and the Ctrl+T of kCmdPlaceHome, these rows use every
  // Ctrl letter except Q and W. Check the other tables before giving out a new one, since nothing
  // here stops two rows from naming the same key.
  static const std::vector<CommandRow> rows{
      R::Item(kCmdToTop, "To Top of Stack", H::Orders, {{kKeyCtrl, 'Y'}}),
      R::Item(kCmdToBottom, "To Bottom of Stack", H::Orders, {{kKeyCtrl, 'Z'}}),
      R::Item(kCmdTurnClockwise, "Turn Clockwise", H::Orders,
              {{kKeyCtrl, 'H'}, {kKeyPlain, kKeyPad6}, {kKeyPlain, kKeyPageDown}, {kKeyPlain, kKeyPadRight}}),
      R::Item(kCmdTurnCounterclockwise, "Turn Counterclockwise", H::Orders,
              {{kKeyCtrl, 'F'}, {kKeyPlain, kKeyPad4}, {kKeyPlain, kKeyDelete}, {kKeyPlain, kKeyPadLeft}}),
      R::Item(kCmdAboutFace, "About Face", H::Orders,
              {{kKeyCtrl, 'G'}, {kKeyPlain, kKeyPad5}, {kKeyPlain, kKeyPadBegin}}),
      R::Item(kCmdChangeFormation, "Change Formation", H::Orders,
              {{kKeyCtrl, 'C'}, {kKeyPlain, kKeyPad0}, {kKeyPlain, kKeyPadInsert}}),
      R::Item(kCmdColumnOfMarch, "Change Column of March", H::Orders, {{kKeyCtrl, 'K'}}),
      R::Item(kCmdSkirmish, "Change Skirmish/Squadron", H::Orders, {{kKeyCtrl, 'S'}}),
      R::Item(kCmdSapper, "Change Sapper", H::Orders),
      R::Item(kCmdBlock, "Change Block", H::Orders, {{kKeyCtrl, 'D'}}),
      R::Item(kCmdExtendedLine, "Change Extended Line", H::Orders, {{kKeyCtrl, 'E'}}),
      R::Item(kCmdOpenOrder, "Change Open Order", H::Orders, {{kKeyCtrl, 'V'}}),
      R::Item(kCmdCharge, "Change to Charging", H::Orders, {{kKeyCtrl, 'B'}}),
      R::Item(kCmdBreastworks, "Construct Breastworks", H::Orders, {{kKeyCtrl, 'M'}}),
      R::Item(kCmdArcherStakes, "Use Archer Stakes", H::Orders),
      R::Item(kCmdLadders, "Use Ladders", H::Orders, {{kKeyShift, 'L'}}),
      R::Item(kCmdRepairBridge, "Repair Bridge", H::Orders, {{kKeyCtrl, 'R'}}),
      R::Item(kCmdRepairWall, "Repair Wall", H::Orders),
      R::Separator(),
      R::Item(kCmdRemoveFromMap, "Remove From Map", H::Orders, {{kKeyCtrl, 'X'}}),
      R::Separator(),
      R::Item(kCmdArtilleryDialog, "Artillery Dialog...", H::Orders, {{kKeyCtrl, 'A'}}),
      R::Separator(),
      R::Item(kCmdUndoMovement, "Undo Last Movement", H::Orders, {{kKeyCtrl, 'U'}}),
  };
  return rows;
}

// A key is its modifiers and its code together, so Ctrl+P here does not collide with the plain P
// of kCmdPreviousStack, nor Ctrl+L with the Shift+L of kCmdLadders.
std::span<const CommandRow> MeleeMenuRows() {
  static const std::vector<CommandRow> rows{
      R::Item(kCmdBeginMelee, "Begin Melee", H::Melee, {{kKeyCtrl, 'I'}}),
      R::Item(kCmdClearMelee, "Clear Melee", H::Melee, {{kKeyCtrl, 'L'}}),
      R::Item(kCmdAddToMelee, "Add to Melee", H::Melee, {{kKeyCtrl, 'J'}}),
      R::Item(kCmdResolveMelee, "Resolve Melee", H::Melee, {{kKeyCtrl, 'P'}}),
      R::Separator(),
      R::Item(kCmdShowMeleeOdds, "Show Melee Odds", H::Melee, {{kKeyCtrl, 'O'}}),
  };
  return rows;
}

// The schedules take Alt letters, which they share with the Info menu and the Alt+F of the A/I
// menu. Alt+N, Ctrl+N and plain N are three different commands.
std::span<const CommandRow> UnitsMenuRows() {
  static const std::vector<CommandRow> rows{
      R::Item(kCmdScheduled, "Scheduled", H::Reinforcements, {{kKeyAlt, 'Z'}}),
      R::Item(kCmdArrived, "Arrived", H::Reinforcements, {{kKeyAlt, 'N'}}),
      R::Item(kCmdReleases, "Releases", H::Reinforcements, {{kKeyAlt, 'J'}}),
      R::Item(kCmdWithdrawals, "Withdrawals", H::Reinforcements, {{kKeyAlt, 'D'}}),
  };
  return rows;
}

// Two of the View menu's commands sit in the Info menu.
std::span<const CommandRow> InfoMenuRows() {
  // The handler, not the menu a row sits in, names the layer that answers, which is why those two
  // rows carry H::Display among the H::Info ones. The key of kCmdFind is a single backslash,
  // escaped in the source.
  static const std::vector<CommandRow> rows{
      R::Item(kCmdStrength, "Strength...", H::Info, {{kKeyAlt, 'G'}}),
      R::Item(kCmdShowOrganisations, "Show Organization...", H::Display, {{kKeyAlt, 'Q'}}),
      R::Item(kCmdFind, "Find Leader or Units...", H::Display, {{kKeyAlt, '\\'}}),
      R::Item(kCmdLeaderCasualties, "Leader Casualties...", H::Info, {{kKeyAlt, 'C'}}),
      R::Item(kCmdRemovedUnits, "Removed Units...", H::Info, {{kKeyAlt, 'R'}}),
      R::Item(kCmdObjectivesList, "Objectives...", H::Info, {{kKeyAlt, 'O'}}),
      R::Item(kCmdSupplySourcesList, "Supply Sources...", H::Info, {{kKeyAlt, 'P'}}),
      R::Item(kCmdVictory, "Victory...", H::Info, {{kKeyAlt, 'Y'}}),
      R::Item(kCmdLocations, "Locations...", H::Info, {{kKeyAlt, 'L'}}),
      R::Item(kCmdMusicName, "Name of Music", H::Info, {{kKeyAlt, 'M'}}),
      R::Item(kCmdWeatherForecast, "Weather Forecast", H::Info, {{kKeyAlt, 'W'}}),
  };
  return rows;
}
