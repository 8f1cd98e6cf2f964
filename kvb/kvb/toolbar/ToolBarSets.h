#pragma once

#include <span>
#include <string>

// The frame's toolbar as data: which bar the "toolbartype" and "toolbarcategory" options
// give, its button set (command ids in order, 0 a separator) and its picture strip.

// The three kinds of bar: a thin empty one (no toolbar), the one fixed set of every
// command, and a bar whose first row selects a category and whose further rows hold that
// category's buttons.
enum class ToolBarKind { Blank, Static, Drawn };

// The toolbar sizes ("toolbartype") that give a bar of buttons; 0 is none.
enum ToolBarType : int { kTypeSmall = 3, kTypeMedium = 4, kTypeLarge = 5 };

// Category values of the "toolbarcategory" option.
enum ToolBarCategory : int {
  kCategoryStaticAll = -1,
  kCategoryAll = 0,
  kCategoryUnit = 1,
  kCategoryCombat = 2,
  kCategoryReport = 4,
  kCategoryMap = 5,
  kCategoryHighlight = 6,
};

// An entry of a button set that stands for a gap between groups of buttons.
inline constexpr int kToolBarSeparator = 0;

// The drawn bars' head ends with entry 33: the category buttons follow on a new row.
inline constexpr int kDrawnHeadLastEntry = 33;

struct ToolBarShape {
  ToolBarKind kind = ToolBarKind::Blank;
  int type = 0;      // 0 none, 3 small, 4 medium, 5 large
  int category = 0;  // the category shown: one that has a button set
  int strip = 0;     // number of the picture strip; 0 for the blank bar
  std::span<const int> entries;
  int buttonWidth = 0;   // pixels; 0 for the blank bar
  int buttonHeight = 0;  // pixels; the blank bar's height
  int rowPadding = 0;    // pixels above and below the rows of buttons
};

// The bar for the stored option values: a type outside 3 to 5 gives the blank bar; a
// category without a button set (3, or anything outside -1 to 6) shows "All".
ToolBarShape ToolBarFor(int type, int category);

// The strip's file in the game home, without its extension ("png", else "bmp").
std::string ToolBarStripName(int strip);
// Every strip the drawn and static bars use, with its size and button set.
std::span<const ToolBarShape> AllToolBarStrips();
