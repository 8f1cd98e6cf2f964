#include "tools/mapmaker/TitleMapKey.h"

#include "common/addons/CharString.h"

// Temporary stand-in: the title table is not on main yet. Until it is, this repeats the
// binding text of this title's row ("fwn1"); then the text comes from the table itself.
CharString TitleMapKeyText() {
  return "Ferrowen Book I";
}
