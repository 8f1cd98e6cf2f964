#pragma once

// Value types of the enumerated options. Every int is a valid value of these types: a
// stored value outside the named ones is kept, and the option's user clamps it.

enum class ToolBarTypeValue : int { None = 0, Small = 3, Medium = 4, Large = 5 };

enum class ToolBarCategoryValue : int { StaticAll = -1, All = 0, Unit = 1, Combat = 2, Report = 4, Map = 5, Highlight = 6 };

enum class CursorSizeValue : int { Small = 0, Standard = 1, Large = 2 };

enum class ZoomLevel : int { ExtremeZoomOut2D = 0, ZoomOut2D = 1, Normal2D = 2, ZoomOut3D = 3, Normal3D = 4 };

enum class HexInfoPosition : int { Left = 0, Right = 1, Top = 2, Bottom = 3, Undocked = 4 };

enum class Units2DValue : int { Graphical = 0, Nato = 1, Block = 2 };
