#pragma once

// How the options' stored values are read: every int is a stored value, and these bring
// it into the range its user can take.

// Toolbar sizes: 0 none, 3 small, 4 medium, 5 large. The old sizes 1 and 2 mean medium and
// large; below 0 is none, above 5 large.
int NormalisedToolBarType(int stored);
// Toolbar button sets from -1 ("Static All") to 6 ("Highlight").
int ClampedToolBarCategory(int stored);
// Three-way choices (cursor size, contour colour and width, unit symbols): 0 to 2.
int ClampedChoice(int stored);
// Hex information panel places: 0 left to 4 undocked.
int ClampedPanelPosition(int stored);
// A volume percentage as a level from 0 to 1.
float VolumeFraction(int percentage);

// The fire cursors follow the three move cursors.
inline constexpr int kFireCursorOffset = 3;
