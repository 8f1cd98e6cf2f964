#pragma once

#include <map>
#include <memory>
#include <string>

#include "kvb/src/view/animation/CombatEffects.h"
#include "kvb/src/view/window/SheetImage.h"

// The frames of the combat effects, loaded once from the "Map" art folder: explosions and
// muzzle flashes in a large and a small size for the two 3D zooms. The flat zooms have none.
class EffectSheets {
public:
  EffectSheets();

  // The sheet of the kind for the zoom; null in the flat zooms and when it did not load.
  SheetImage* Sheet(EffectSheetKind kind, int zoom) const;

private:
  std::map<std::string, std::unique_ptr<SheetImage>> sheets_;
};
