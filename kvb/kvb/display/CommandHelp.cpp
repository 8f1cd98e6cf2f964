/*
 * Looks up the status bar line and the tip of a command by its number. The texts sit in one
 * constant table sorted by id, and FindCommandHelp finds a row in it by binary search. A
 * compile-time check ties the two together: it stops the build when an entry is added out of
 * order. Nothing here changes at run time, so the answer depends on the id alone.
 */
#include "kvb/kvb/display/CommandHelp.h"

#include <algorithm>
#include <array>

namespace {

// The texts are plain pointers to string literals, which lets the whole table be constexpr and be
// checked at compile time; std::string copies are made only when a lookup succeeds. A new entry
// has to give the prompt before the tip: both have the same type, so the compiler would not notice
// a swap.
struct HelpEntry {
  int id;
  const char* prompt;
  const char* tip;
};

// By command id. The display commands: the View menu, its Highlight submenu and the keys
// without a menu item; then the speed and pause buttons of the computer opponent and replays.
constexpr std::array kHelp = {
    HelpEntry{701, "Toggle display of units (U)", "Toggle Units (U)"},
    HelpEntry{702, "Toggle display of 3D unit bases (B)", "Toggle Bases (B)"},
    HelpEntry{703, "Toggle display of 3D leader flags", "Toggle Flags"},
    HelpEntry{704, "Toggle display of 3D carnage (Backspace)", "Toggle Carnage (Backspace)"},
    HelpEntry{705, "Toggle display of leaders on top of stacks (L)", "Leaders on Top (L)"},
    HelpEntry{706, "Toggle display of objectives (O)", "Objectives (O)"},
    HelpEntry{707, "Toggle display of supply sources (Y)", "Supply Sources (Y)"},
    HelpEntry{708, "Toggle display of reachable hexes (H)", "Reachable Hexes (H)"},
    HelpEntry{709, "Toggle display of visible hexes (V)", "Visible Hexes (V)"},
    HelpEntry{710, "Toggle display of command range (C)", "Command Range (C)"},
    HelpEntry{711, "Toggle full-screen mode (\\)", "Full Screen (\\)"},
    HelpEntry{712, "Toggle display of map labels (`)", "Labels (`)"},
    HelpEntry{713, "Toggle display of map elevation contours ([)", "Contours ([)"},
    HelpEntry{714, "Toggle 2D map slopes (])", "Slopes (])"},
    HelpEntry{715, "Toggle hex outlines (0)", "Hex Outlines (0)"},
    HelpEntry{716, "Display map elevation values (.)", "Map Elevations (.)"},
    HelpEntry{717, "Display map coordinate values (,)", "Map Coordinates (,)"},
    HelpEntry{718, "Display map combat modifiers (/)", "Map Combat Modifiers (/)"},
    HelpEntry{719, "Display map unit strength (Tab)", "Map Unit Strength (Tab)"},
    HelpEntry{720, "Toggle display of organization (Alt+Q)", "Display Org (Alt+Q)"},
    HelpEntry{721, "Search for unit or leader (Alt+\\)", "Unit/Leader Search (Alt+\\)"},
    HelpEntry{722, "Display Jump Map (J)", "Jump Map (J)"},
    HelpEntry{723, "Display AI orders on map (;)", "Display AI Orders (;)"},
    HelpEntry{724, "Display Division Colors (Z)", "Division Colors (Z)"},
    HelpEntry{725, "Display map in 2D Extreme Zoom-Out view (1)", "2D Extreme Zoom-Out (1)"},
    HelpEntry{726, "Display map in 2D Zoom-Out (2)", "2D Zoom-Out (2)"},
    HelpEntry{727, "Display map in 2D Normal view (3)", "2D Normal (3)"},
    HelpEntry{728, "Display map in 3D Zoom-Out view (4)", "3D Zoom-Out (4)"},
    HelpEntry{729, "Display map in 3D Normal view (5)", "3D Normal (5)"},
    HelpEntry{730, "Toggle display of fire range (Shift+F)", "Fire Range (Shift+F)"},
    HelpEntry{801, "Toggle highlighting of spotted units (E)", "Spotted Units (E)"},
    HelpEntry{802, "Toggle highlighting of units that have fired (F)", "Fired Units (F)"},
    HelpEntry{803, "Toggle highlighting of units that have moved (M)", "Moved Units (M)"},
    HelpEntry{804, "Toggle highlighting of routed units (Numpad /)", "Routed Units (Numpad /)"},
    HelpEntry{805, "Toggle highlighting of disordered units (D)", "Disordered Units (D)"},
    HelpEntry{806, "Toggle highlighting of supply wagons (S)", "Supply Wagons (S)"},
    HelpEntry{807, "Toggle highlighting of non-full strength units (Numpad -)", "Non-Full Strength Units (Numpad -)"},
    HelpEntry{808, "Toggle highlighting of fixed units (X)", "Fixed Units (X)"},
    HelpEntry{809, "Toggle highlighting of isolated units (I)", "Isolated Units (I)"},
    HelpEntry{810, "Toggle highlighting of mixed unit stacks (Numpad *)", "Mixed Unit Stacks (Numpad *)"},
    HelpEntry{811, "Toggle highlighting based on organization (Q)", "Highlight Org (Q)"},
    HelpEntry{812, "Toggle highlighting of units low/no ammo (A)", "Low/No Ammo (A)"},
    HelpEntry{813, "Toggle highlighting of high-fatigue units (G)", "High-Fatigue Units (G)"},
    HelpEntry{814, "Toggle highlighting of detached units (W)/leaders", "Detached Units (W)"},
    HelpEntry{815, "Toggle highlighting of units in extended line (Numpad +)", "Extended Line Units (Numpad +)"},
    HelpEntry{817, "Highlight units that are under local command during Multi-Player game (K)", "Commanded Units (K)"},
    HelpEntry{818, "Highlight units that have ladders", "Units With Ladders"},
    HelpEntry{1501, "Increase magnification of map (+)", "Zoom-In (+)"},
    HelpEntry{1502, "Decrease magnification of map (-)", "Zoom-Out (-)"},
    HelpEntry{1503, "Advance hot-spot to next available unit (N)", "Next Stack (N)"},
    HelpEntry{1504, "Advance hot-spot to previous available unit (P)", "Previous Stack (P)"},
    HelpEntry{1609, "Top AI / Replay speed (F8)", "Top Speed (F8)"},
    HelpEntry{1610, "Fast AI / Replay speed (F7)", "Fast Speed (F7)"},
    HelpEntry{1611, "Medium AI / Replay speed (F6)", "Medium Speed (F6)"},
    HelpEntry{1612, "Slow AI / Replay speed (F5)", "Slow Speed (F5)"},
    HelpEntry{1613, "Pause or Unpause AI / Replay (F9)", "Pause/Unpause (F9)"},
};

// The binary search in FindCommandHelp relies on this order, and an entry out of place could make
// it miss ids that are in the table. The ids need not be consecutive: 816 is absent between 815
// and 817, and the table jumps from 730 to 801, from 818 to 1501 and from 1504 to 1609.
static_assert(std::is_sorted(kHelp.begin(), kHelp.end(), [](const HelpEntry& a, const HelpEntry& b) { return a.id < b.id; }));

}  // namespace

std::optional<CommandHelp> FindCommandHelp(int id) {
  // Gives the first entry whose id is not below the one asked for, which is either the entry
  // itself or the next higher one. For 803 it stops at 803, for 816 it stops at 817, and for 2000
  // it runs to the end of the table.
  const auto found = std::lower_bound(kHelp.begin(), kHelp.end(), id, [](const HelpEntry& entry, int key) { return entry.id < key; });
  // The end is tested first because it must not be dereferenced. The id test then turns a near
  // miss into no help: 816 stopped at 817 and returns nothing, and so does 100, which stopped at
  // 701.
  if (found == kHelp.end() || found->id != id) return std::nullopt;
  return CommandHelp{found->prompt, found->tip};
}
