#pragma once

struct MapUnit;

// The counter icons of units: cell numbers in a symbol sheet, twelve cells a row. The 2D
// unit style is the "units" option (0 pictures, 1 symbols, 2 blocks).

// The icon of a unit's state: its type (or plain arm) icon turned to its facing, or the
// mark of its formation, rout, leadership or wagon. `detailed` asks for the type icons;
// `panel` is set when the hex information panel asks (detailed, zoom 0).
int UnitIconIndex(const MapUnit& unit, bool detailed, bool panel, int zoom, int style);

// The first cell of the icon row of the unit's type; the plain arm icons without `detailed`.
int UnitTypeIcon(const MapUnit& unit, bool detailed, int zoom);

// The siege art's icon row of the unit, by the title's game id, the weapon's type letter and
// the nation. A weapon letter the table does not list gives the plain arm icon.
int SiegeUnitIcon(const MapUnit& unit);

// The plain icon rows of the arms: infantry (and any other arm) 96, cavalry 108, artillery 120.
int PlainArmIcon(int arm);
