// The tables of the A/I, Modes, Settings and Help menus and of the commands of keys and
// toolbar buttons only.
#include "kvb/kvb/menus/CommandTable.h"

using R = CommandRow;
using H = CommandHandler;

// The control items' labels name the sides once a game is open (AiMenuLabels).
std::span<const CommandRow> AiMenuRows() {
  // Each side has the same four control rows in the same order. Commands of the same layer that
  // have no menu item, the computer's speeds and its pause, are in KeyOnlyTable below with the
  // same handler. Alt+F is the only key in this menu.
  static const std::vector<CommandRow> rows{
      R::Check(kCmdSideAManual, "Side A (Manual)", H::Ai),
      R::Check(kCmdSideACommandControl, "Side A (Command Control)...", H::Ai),
      R::Check(kCmdSideAAutomatic, "Side A (Automatic)", H::Ai),
      R::Check(kCmdSideAAutomaticWithFow, "Side A (Automatic with Fog-of-War)", H::Ai),
      R::Separator(),
      R::Check(kCmdSideBManual, "Side B (Manual)", H::Ai),
      R::Check(kCmdSideBCommandControl, "Side B (Command Control)...", H::Ai),
      R::Check(kCmdSideBAutomatic, "Side B (Automatic)", H::Ai),
      R::Check(kCmdSideBAutomaticWithFow, "Side B (Automatic with Fog-of-War)", H::Ai),
      R::Separator(),
      R::Item(kCmdSetAdvantage, "Set Advantage", H::Ai),
      R::Item(kCmdAutoDefensiveFire, "Adjust Auto Defensive Fire", H::Ai, {{kKeyAlt, 'F'}}),
      R::Separator(),
      R::Item(kCmdActivateAi, "Activate A/I", H::Ai),
  };
  return rows;
}

// All rows go to the modes layer and none has a key. Check and Item rows are equally commands to
// FindCommand; the kind is chosen for each row and not for its group, as the last row shows, a
// Check among dialog items.
std::span<const CommandRow> ModesMenuRows() {
  static const std::vector<CommandRow> rows{
      R::Check(kCmdNetworkHost, "Direct-Play Host", H::Modes),
      R::Check(kCmdNetworkCaller, "Direct-Play Caller", H::Modes),
      R::Check(kCmdPlayByEmail, "Play by E-Mail", H::Modes),
      R::Check(kCmdHotSeat, "Two-Player Hot-Seat", H::Modes),
      R::Check(kCmdRecordBattle, "Record Battle", H::Modes),
      R::Separator(),
      R::Item(kCmdNewEncryptionKey, "New Encryption Key", H::Modes),
      R::Item(kCmdResync, "Resync with Remote", H::Modes),
      R::Item(kCmdRestartReplay, "Restart Replay", H::Modes),
      R::Separator(),
      R::Item(kCmdPlaceTerminationBid, "Place PBEM or AI Termination Bid", H::Modes),
      R::Item(kCmdRespondToTerminationBid, "Respond to PBEM Termination Bid", H::Modes),
      R::Separator(),
      R::Item(kCmdCommunicationDialog, "Communication Dialog...", H::Modes),
      R::Item(kCmdMultiPlayerTimer, "Set Multi-Player Timer", H::Modes),
      R::Item(kCmdMultiPlayerDialog, "Multi-Player Dialog...", H::Modes),
      R::Check(kCmdScrollToEnemyAction, "Scroll to View Enemy Action", H::Modes),
  };
  return rows;
}

// The submenus are written flat, as brackets: each Submenu row opens a level and each End closes
// the innermost one still open. "Category" therefore lies inside "Toolbar", and the two End rows
// after the contour widths close "Widths" and then "Map Contours". When a submenu is added or
// moved, its End has to go with it, or the rows after it land on the wrong level.
std::span<const CommandRow> SettingsMenuRows() {
  // Labels repeat, as "Small" does for the toolbar and the cursor, so only the id tells such rows
  // apart. Volume is the one row answered by H::Main; the other commands go to H::Options.
  // Searches by id skip the Submenu and End rows, so the nesting makes no difference to them.
  static const std::vector<CommandRow> rows{
      R::Check(kCmdPromptForScenario, "Prompt for Scenario", H::Options),
      R::Check(kCmdAskBeforeAdvancing, "Ask Before Advancing", H::Options),
      R::Check(kCmdAutoSave, "Auto Save", H::Options),
      R::Separator(),
      R::Check(kCmdBlinkHotSpot, "Blink Hot Spot", H::Options),
      R::Check(kCmdAutoScroll, "Auto Scroll", H::Options),
      R::Check(kCmdSmoothScroll, "Smooth Scroll", H::Options),
      R::Check(kCmdWheelZoom, "Wheel Zoom", H::Options),
      R::Check(kCmdDragPath, "Drag Path", H::Options),
      R::Submenu("Toolbar"),
      R::Submenu("Category"),
      R::Check(kCmdToolbarAll, "All", H::Options),
      R::Check(kCmdToolbarUnit, "Unit", H::Options),
      R::Check(kCmdToolbarCombat, "Combat", H::Options),
      R::Check(kCmdToolbarReport, "Report", H::Options),
      R::Check(kCmdToolbarMap, "Map", H::Options),
      R::Check(kCmdToolbarHighlight, "Highlight", H::Options),
      R::Separator(),
      R::Check(kCmdToolbarStaticAll, "Static All", H::Options),
      R::End(),
      R::Separator(),
      R::Check(kCmdToolbarNone, "None", H::Options),
      R::Check(kCmdToolbarSmall, "Small", H::Options),
      R::Check(kCmdToolbarMedium, "Medium", H::Options),
      R::Check(kCmdToolbarLarge, "Large", H::Options),
      R::End(),
      R::Submenu("Cursor"),
      R::Check(kCmdCursorSmall, "Small", H::Options),
      R::Check(kCmdCursorStandard, "Standard", H::Options),
      R::Check(kCmdCursorLarge, "Large", H::Options),
      R::End(),
      R::Separator(),
      R::Check(kCmdOnMapResults, "On Map Results", H::Options),
      R::Submenu("Map Contours"),
      R::Submenu("Colors"),
      R::Check(kCmdContourBrown, "Brown", H::Options),
      R::Check(kCmdContourGreen, "Green", H::Options),
      R::Check(kCmdContourGrey, "Grey", H::Options),
      R::End(),
      R::Submenu("Widths"),
      R::Check(kCmdContourWidth1, "1", H::Options),
      R::Check(kCmdContourWidth2, "2", H::Options),
      R::Check(kCmdContourWidth3, "3", H::Options),
      R::End(),
      R::End(),
      R::Submenu("Unit Symbols"),
      R::Check(kCmdGraphicalSymbols, "Graphical", H::Options),
      R::Check(kCmdNatoSymbols, "NATO", H::Options),
      R::Check(kCmdBlockSymbols, "Block", H::Options),
      R::End(),
      R::Check(kCmdAlternativeOutline, "Alternative Outline Color", H::Options),
      R::Check(kCmdAlternativeHighlight, "Alternative Highlight Color", H::Options),
      R::Check(kCmdAlternativeLabels, "Alternative Labels", H::Options),
      R::Check(kCmdNightShading, "Night shading", H::Options),
      R::Separator(),
      R::Check(kCmdIntroduction, "Introduction", H::Options),
      R::Check(kCmdPbemEncryption, "PBEM Encryption", H::Options),
      R::Check(kCmdPbemNoFileSave, "PBEM No File Save", H::Options),
      R::Separator(),
      R::Submenu("Sound"),
      R::Check(kCmdBeepOnError, "Beep on Error", H::Options),
      R::Check(kCmdSoundEffects, "Sound Effects", H::Options),
      R::Check(kCmdBackgroundMusic, "Background Music", H::Options),
      R::Check(kCmdBackgroundSounds, "Background Sounds", H::Options),
      R::Separator(),
      R::Item(kCmdVolume, "Volume", H::Main),
      R::End(),
      R::Separator(),
      R::Submenu("Initial View"),
      R::Check(kCmdInitialLastView, "Last View", H::Options),
      R::Check(kCmdInitialExtremeOut2D, "2D Extreme Zoom-Out View", H::Options),
      R::Check(kCmdInitialOut2D, "2D Zoom-Out View", H::Options),
      R::Check(kCmdInitialNormal2D, "2D Normal View", H::Options),
      R::Check(kCmdInitialOut3D, "3D Zoom-Out View", H::Options),
      R::Check(kCmdInitialNormal3D, "3D Normal View", H::Options),
      R::End(),
      R::Submenu("Hex Info Area"),
      R::Check(kCmdPanelLeft, "Left", H::Options),
      R::Check(kCmdPanelRight, "Right", H::Options),
      R::Check(kCmdPanelTop, "Top", H::Options),
      R::Check(kCmdPanelBottom, "Bottom", H::Options),
      R::Check(kCmdPanelUndocked, "Undocked", H::Options),
      R::End(),
      R::Separator(),
      R::Item(kCmdOptionalRules, "Optional Rules...", H::Options),
      R::Separator(),
      R::Item(kCmdClearSettings, "Clear Settings...", H::Options),
  };
  return rows;
}

// The Help menu's labels name their function keys themselves.
std::span<const CommandRow> HelpMenuRows() {
  // The key is written twice, in the label and in the key list, so a change to one needs the same
  // change to the other. F1 to F4 are taken here, and plain F5 to F9 belong to the computer's
  // speeds and pause in KeyOnlyTable.
  static const std::vector<CommandRow> rows{
      R::Item(kCmdGeneralHelp, "General Help (F1)", H::Main, {{kKeyPlain, kKeyF1}}),
      R::Item(kCmdParameterData, "Parameter Data (F2)", H::Main, {{kKeyPlain, kKeyF2}}),
      R::Item(kCmdDesignNotes, "Design Notes (F3)", H::Main, {{kKeyPlain, kKeyF3}}),
      R::Item(kCmdUsersManual, "Users Manual (F4)", H::Main, {{kKeyPlain, kKeyF4}}),
      R::Item(kCmdGettingStarted, "Getting Started", H::Main),
      R::Item(kCmdChangesFile, "Changes File", H::Main),
      R::Separator(),
      R::Item(kCmdAbout, "About ", H::Main),
  };
  return rows;
}

namespace {

// The keypad's one-hex moves, with Num Lock on and off. An accelerator matches its
// modifiers exactly, so the moves also take Alt and Shift, which make them column moves.
std::vector<CommandKey> KeypadMove(int numLockOn, int numLockOff) {
  std::vector<CommandKey> keys;
  // Three modifiers with two codes each make six keys. For kKeyPad1 and kKeyPadEnd they are 325
  // and 382, first plain, then with Alt, then with Shift. Ctrl is not among them, so Ctrl with a
  // keypad digit gives no move.
  for (const int modifiers : {kKeyPlain, kKeyAlt, kKeyShift}) {
    keys.push_back({modifiers, numLockOn});
    keys.push_back({modifiers, numLockOff});
  }
  return keys;
}

// Ctrl+Alt with a function key switches consoles under X and never reaches the program, so
// Ctrl+Shift serves as well.
std::vector<CommandKey> ConsoleSafe(int functionKey) {
  // The modifiers are bits and combine with "or": for F12 the two keys have modifiers 3 (Ctrl and
  // Alt) and 6 (Ctrl and Shift), both with code 351. Plain F8 remains free for kCmdSpeedNoDelay,
  // because the modifiers are part of the key.
  return {{kKeyCtrl | kKeyAlt, functionKey}, {kKeyCtrl | kKeyShift, functionKey}};
}

// Lists the commands that have no menu item, and so no label. The keypad's 0, 4, 5 and 6 are
// missing from the moves because the Command menu uses them for formation and facing.
// kCmdMouseMode has no key at all, but its row still lets FindCommand find its handler.
std::vector<CommandRow> KeyOnlyTable() {
  // The "+" key of the main keyboard is "=" unshifted on some layouts and "+" on others.
  std::vector<CommandRow> rows{
      R::KeysOnly(kCmdZoomIn, H::Display, {{kKeyPlain, '='}, {kKeyPlain, '+'}, {kKeyShift, '+'}}),
      R::KeysOnly(kCmdZoomOut, H::Display, {{kKeyPlain, '-'}}),
      R::KeysOnly(kCmdNextStack, H::Display, {{kKeyPlain, 'N'}}),
      R::KeysOnly(kCmdPreviousStack, H::Display, {{kKeyPlain, 'P'}}),
      R::KeysOnly(kCmdRoaming, H::Frame, {{kKeyPlain, 'R'}}),
      R::KeysOnly(kCmdContinuousMode, H::Frame, ConsoleSafe(kKeyF12)),
      R::KeysOnly(kCmdNoAction, H::Frame, ConsoleSafe(kKeyF8)),
      R::KeysOnly(kCmdVerboseReports, H::Frame, ConsoleSafe(kKeyF11)),
      R::KeysOnly(kCmdMoveDownLeft, H::Orders, KeypadMove(kKeyPad1, kKeyPadEnd)),
      R::KeysOnly(kCmdMoveDown, H::Orders, KeypadMove(kKeyPad2, kKeyPadDown)),
      R::KeysOnly(kCmdMoveDownRight, H::Orders, KeypadMove(kKeyPad3, kKeyPadPageDown)),
      R::KeysOnly(kCmdMoveUpLeft, H::Orders, KeypadMove(kKeyPad7, kKeyPadHome)),
      R::KeysOnly(kCmdMoveUp, H::Orders, KeypadMove(kKeyPad8, kKeyPadUp)),
      R::KeysOnly(kCmdMoveUpRight, H::Orders, KeypadMove(kKeyPad9, kKeyPadPageUp)),
      R::KeysOnly(kCmdPlaceHome, H::Orders, {{kKeyCtrl, 'T'}, {kKeyPlain, kKeyHome}}),
      R::KeysOnly(kCmdPlaceEnd, H::Orders, {{kKeyPlain, kKeyEnd}}),
      R::KeysOnly(kCmdSpeedNoDelay, H::Ai, {{kKeyPlain, kKeyF8}}),
      R::KeysOnly(kCmdSpeedHalfSecond, H::Ai, {{kKeyPlain, kKeyF7}}),
      R::KeysOnly(kCmdSpeedOneSecond, H::Ai, {{kKeyPlain, kKeyF6}}),
      R::KeysOnly(kCmdSpeedTwoSeconds, H::Ai, {{kKeyPlain, kKeyF5}}),
      R::KeysOnly(kCmdSpeedPause, H::Ai, {{kKeyPlain, kKeyF9}}),
      R::KeysOnly(kCmdSelectUnits, H::Orders, {{kKeyPlain, kKeySpace}}),
      R::KeysOnly(kCmdMouseMode, H::Frame),
  };
  // Adds one row for each log level, both ends included. Level 3 gets the id kCmdFirstLogLevel + 3
  // and the key Ctrl+Alt+3. The ids must be consecutive, and there can be at most ten levels,
  // since '0' + 10 is no longer a digit.
  for (int level = 0; level <= kCmdLastLogLevel - kCmdFirstLogLevel; ++level) {
    rows.push_back(R::KeysOnly(kCmdFirstLogLevel + level, H::Main, {{kKeyCtrl | kKeyAlt, '0' + level}}));
  }
  return rows;
}

}  // namespace

// FindCommand turns to these rows after the menus, while ShownKeyOf does not search them and gives
// null for their ids.
std::span<const CommandRow> KeyOnlyRows() {
  // KeyOnlyTable returns its vector by value; the static copy keeps the rows alive for the span
  // and is filled only once.
  static const std::vector<CommandRow> rows = KeyOnlyTable();
  return rows;
}
