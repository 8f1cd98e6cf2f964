// Every program-wide value that exists before the application starts, defined in this one
// file so that they are built in this order and destroyed in the reverse order.

#include "common/addons/StartupValues.h"

#include "common/addons/GameOptions.h"
#include "common/addons/ProgramOptions.h"
#include "common/addons/RandomMTW.h"
#include "common/addons/RandomSC.h"

namespace {

// Per engine variant 0 to 7.
constexpr std::array<TitleSwitches, 8> kSwitchesByVariant = {{
    {false, true, false},
    {false, true, false},
    {true, false, true},
    {true, false, false},
    {true, false, true},
    {false, false, false},
    {false, false, false},
    {false, false, false},
}};

constexpr TitleSwitches kSwitchesBeforeTitle{
    .detachedMeleeInfantryOnly = false, .hasArcherStakes = true, .hasRail = false};

}  // namespace

TitleSwitches TitleSwitchesForEngineVariant(int variant) {
  if (variant < 0 || variant >= static_cast<int>(kSwitchesByVariant.size())) return {false, false, false};
  return kSwitchesByVariant[static_cast<std::size_t>(variant)];
}

// The options are plain data: they come first, with their defaults.
GameOptions::ProgramOptions GameOptions::programOptions;

// 1. The options store, which makes itself GameOptions::Instance.
static GameOptions::GameOptionsImpl optionsStore;

// 2. The optional-rules help map.
const std::map<std::uint32_t, int> optionalRulesHelp = {
    {0x2, 1701},       {0x4, 1702},       {0x8, 1703},       {0x10, 1704},      {0x20, 1705},
    {0x40, 1706},      {0x80, 1707},      {0x100, 1708},     {0x200, 1709},     {0x400, 1710},
    {0x800, 1711},     {0x1000, 1712},    {0x2000, 1713},    {0x4000, 1714},    {0x8000, 1715},
    {0x10000, 1716},   {0x20000, 1717},   {0x40000, 1718},   {0x80000, 1719},   {0x100000, 1720},
    {0x200000, 1721},  {0x400000, 1722},  {0x800000, 1724},  {0x1000000, 1725}, {0x2000000, 1723},
    {0x4000000, 1726}, {0x8000000, 1727},
};

// 3. The remembered toolbar type.
int rememberedToolBarType = 4;

// 4. Folder names, relative to the game home.
CharString companyKey;
const CharString dataFolder = "Data";
const CharString infoFolder = "Info";
const CharString manualsFolder = "Manuals";
const CharString mapArtFolder = "Map";
const CharString mapsFolder = "Maps";
const CharString oobsFolder = "OOBs";
const CharString savesFolder = "Saves";
const CharString scenariosFolder = "Scenarios";
const CharString screensFolder = "Screens";

// 5. The title switches; until the title is known, archer stakes and nothing else.
TitleSwitches titleSwitches = kSwitchesBeforeTitle;

// 6. The engine manual's name.
CharString engineManual;

// 7. The global generators.
RandomMTW globalRandomMTW;
RandomSC globalRandomSC;

// 8. The side names.
std::array<CharString, 2> sideNames = {CharString("Side A"), CharString("Side B")};

// The map-field scrambler is built with the map decoding, which owns it.

// 9. The map-decoding text.
CharString mapDecodingText;
