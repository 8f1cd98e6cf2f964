/*
 * Loads up to four sheets when constructed, keyed by a name built from effect kind and zoom, and
 * looks them up by the same name later. The object owns the sheets, so a returned pointer lasts as
 * long as it does.
 */
#include "kvb/src/view/window/animation/EffectSheets.h"

#include "kvb/src/view/geometry/ZoomLevel.h"
#include "kvb/src/view/window/MapArtSet.h"

namespace {

std::string SheetName(EffectSheetKind kind, int zoom) {
  const std::string family = kind == EffectSheetKind::Explosion ? "3DExplosion" : "3DFiring";
  return family + (zoom == kZoom3DOut ? "50" : "100");
}

}  // namespace

EffectSheets::EffectSheets() {
  for (const EffectSheetKind kind : {EffectSheetKind::Explosion, EffectSheetKind::Firing}) {
    for (const int zoom : {kZoom3DOut, kZoom3DNormal}) {
      const std::string name = SheetName(kind, zoom);
      if (auto sheet = MapArtSet::LoadSheet("", name)) sheets_[name] = std::move(sheet);
    }
  }
}

SheetImage* EffectSheets::Sheet(EffectSheetKind kind, int zoom) const {
  // SheetName gives the "100" name for any zoom but kZoom3DOut, so without this test a flat zoom
  // would get the large sheet.
  if (!Is3DZoom(zoom)) return nullptr;
  const auto found = sheets_.find(SheetName(kind, zoom));
  return found != sheets_.end() ? found->second.get() : nullptr;
}
