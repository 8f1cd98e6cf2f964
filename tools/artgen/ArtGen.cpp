// Paints the title's art into a game home: the cover picture ("Screens/cover.png"), the phase
// box and the victory screens ("Screens/"), every sheet of the map view ("Map/" and its season
// folders), the toolbar's strips ("Toolbar/"), the hex panel's pictures ("Info/") and the
// organisation trees' images ("Org/").
//
// Usage: fwn_artgen <game home>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/artgen/CoverArt.h"
#include "tools/artgen/InfoArt.h"
#include "tools/artgen/MapSheets.h"
#include "tools/artgen/OrgTreeArt.h"
#include "tools/artgen/PlayerIconArt.h"
#include "tools/artgen/ScreenArt.h"
#include "tools/artgen/ToolBarStrips.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <game home>\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path home(argv[1]);
    WriteCoverPicture(home);
    WritePhaseBox(home);
    WriteVictoryScreens(home);
    WriteMapSheets(home);
    WriteToolBarStrips(home);
    WriteInfoArt(home);
    WriteOrgTreeArt(home);
    WritePlayerIcons(home);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", argv[0], failure.what());
    return 1;
  }
  return 0;
}
