#pragma once

// Value types of the enumerated options. Every int is a valid value of these types: a
// stored value outside the named ones is kept, and the option's user clamps it.

enum class ToolBarTypeValue : int { None = 0, Small = 3, Medium = 4, Large = 5 };

enum class ToolBarCategoryValue : int { StaticAll = -1, All = 0, Unit = 1, Combat = 2, Report = 4, Map = 5, Highlight = 6 };

// The optional-rules bit set a new game is offered until the player chooses others; the
// engine names each of its rules (kDefaultOptionalRules).
inline constexpr int kDefaultRulesOptionValue = 0x0CA1798A;

enum class CursorSizeValue : int { Small = 0, Standard = 1, Large = 2 };

// The five scales of the map view: three flat (2D) and two raised (3D) ones. Kept as a
// plain int in the view state so that a value read from the settings passes through
// unchanged; an unknown value draws like the 2D zoom-out.
enum ZoomLevel : int {
  kZoom2DExtremeOut = 0,
  kZoom2DOut = 1,
  kZoom2DNormal = 2,
  kZoom3DOut = 3,
  kZoom3DNormal = 4,
};

enum class HexInfoPosition : int { Left = 0, Right = 1, Top = 2, Bottom = 3, Undocked = 4 };

enum class Units2DValue : int { Graphical = 0, Nato = 1, Block = 2 };
