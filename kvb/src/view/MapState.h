#pragma once

#include "common/addons/CharString.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/view/geometry/Geometry.h"
#include "kvb/src/view/overlay/UnitOverlayState.h"

// What the map view shows besides the geometry: display switches, the current and target
// hexes, the hex text, the season of the loaded art and the unit overlay. One lives inside
// the map view; the drawing layers read it.
class MapState : public Geometry {
public:
  explicit MapState(const HexGrid* map);

  bool showLabels = false;
  bool showOutlines = false;
  bool showContours = false;
  bool showSlopes = true;
  bool currentHexLit = true;  // blink phase: the current hex's outline shows only while set
  bool blinkCurrentHex = true;
  // One exclusive group of number and text overlays (see SelectNumberOverlay).
  bool showElevations = false;
  bool showCoordinates = false;
  bool showCombatModifiers = false;
  bool showUnitStrengths = false;
  bool viewReady = true;  // cleared while the view rebuilds its scroll ranges
  HexCoor compassHex{1, 1};
  int loadedSeason = 0;
  bool alternativeLabels = false;
  CharString hexText;
  HexCoor hexTextHex{-1, -1};
  int hexTextKind = 0;
  CharString mapName;       // the open scenario's map file name
  CharString seasonFolder;  // "", "Snow/", "Frozen/", "Autumn/" or "Arid/"
  HexCoor currentHex{0, 0};
  HexCoor secondHex{0, 0};
  int contourColour = 0;  // 0 brown, 1 green, 2 grey
  int contourWidth = 1;   // 0 to 2: 1, 2 or 3 pixels
  bool showObjectives = true;
  UnitOverlayState overlay;
};

// The number overlays that share one switch group: turning one on turns the others off.
enum class NumberOverlay { Elevations, Coordinates, CombatModifiers, UnitStrengths };

// Toggles the overlay's flag and clears the other three.
void SelectNumberOverlay(MapState& state, NumberOverlay overlay);
bool IsNumberOverlayShown(const MapState& state, NumberOverlay overlay);
