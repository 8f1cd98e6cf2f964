#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "common/addons/CharString.h"

class RandomMTW;
class RandomSC;

// Program-wide values that exist before the application starts. They are built in one
// place, in a fixed order (see StartupValues.cpp); start-up overwrites the title-dependent
// ones once it knows which title runs.

// Rule and art switches that depend on the engine variant.
struct TitleSwitches {
  bool detachedMeleeInfantryOnly;  // "No Detached Melee" binds infantry only; detached cavalry may melee
  bool hasArcherStakes;            // archer stakes: their command, parameters and weather flag
  bool hasRail;                    // the "Rail" hexside feature: 13 movement-cost entries instead of 12
};

// The switches of engine variants 0 to 7; any other variant has them all off.
TitleSwitches TitleSwitchesForEngineVariant(int variant);

// Optional-rule bit -> number of the text that explains it (27 rules; bit 0x1 has none).
extern const std::map<std::uint32_t, int> optionalRulesHelp;

// The toolbar type to restore when the player switches the toolbar on again.
extern int rememberedToolBarType;

// The settings' company folder; start-up sets it to "QJX LLC".
extern CharString companyKey;

// Folders of the game home.
extern const CharString dataFolder;       // "Data": data files and parameter tables
extern const CharString infoFolder;       // "Info": panel art and leader pictures
extern const CharString manualsFolder;    // "Manuals": the PDF manuals
extern const CharString mapArtFolder;     // "Map": unit and symbol art of the panel
extern const CharString mapsFolder;       // "Maps": map files and pre-painted map pictures
extern const CharString oobsFolder;       // "OOBs": order-of-battle files
extern const CharString savesFolder;      // "Saves": battles, e-mail files, replays, automatic saves
extern const CharString scenariosFolder;  // "Scenarios": scenario files
extern const CharString screensFolder;    // "Screens": cover, phase and victory pictures

extern TitleSwitches titleSwitches;

// The running engine variant's manual; start-up fills it.
extern CharString engineManual;

// The two program-wide generators, seeded from the clock.
extern RandomMTW globalRandomMTW;
extern RandomSC globalRandomSC;

// The names of side 0 and side 1: "Side A" and "Side B" until a title or scenario names them.
extern std::array<CharString, 2> sideNames;

// The text that wires the map-field scrambler; start-up fills it from the title.
extern CharString mapDecodingText;
