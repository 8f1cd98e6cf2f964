#include "kvb/kvb/hexinfo/PanelArt.h"

#include <filesystem>

#include "kvb/src/view/hexinfo/InfoArtLayout.h"

namespace {
constexpr int kSymbolSize = 32;
constexpr int kSymbolsPerRow = 12;
}  // namespace

void PanelArt::Load() {
  LoadOne("Map", kPanelSymbolSheet, true);
  for (const InfoArt& art : kInfoArt) LoadOne("Info", std::string(art.name), art.keyed);
}

// A PNG is drawn with its own transparency, as the map draws its sheets: keying it by its
// top-left colour would also clear every pixel of that colour inside it, such as the black
// of the symbols. Only a BMP takes its top-left colour as transparent.
void PanelArt::LoadOne(const std::string& folder, const std::string& name, bool keyed) {
  const std::string png = folder + "/" + name + ".png";
  const bool isPng = std::filesystem::exists(png);
  const std::string path = isPng ? png : folder + "/" + name + ".bmp";
  if (auto image = SheetImage::Load(path, keyed && !isPng)) images_[name] = std::move(image);
}

SheetImage* PanelArt::Find(const std::string& name) const {
  const auto found = images_.find(name);
  return found == images_.end() ? nullptr : found->second.get();
}

int PanelArt::Width(const std::string& name) const {
  const SheetImage* image = Find(name);
  return image ? image->Width() : 0;
}

int PanelArt::Height(const std::string& name) const {
  const SheetImage* image = Find(name);
  return image ? image->Height() : 0;
}

void PanelArt::Draw(wxDC& dc, const std::string& name, int x, int y) const {
  DrawCell(dc, name, 0, 0, Width(name), Height(name), x, y);
}

void PanelArt::DrawCell(wxDC& dc, const std::string& name, int sourceX, int sourceY, int width, int height, int x,
                        int y) const {
  SheetImage* image = Find(name);
  if (!image || width <= 0 || height <= 0) return;
  image->Draw(dc, {x, y, x + width, y + height}, {sourceX, sourceY, sourceX + width, sourceY + height});
}

void PanelArt::DrawSymbol(wxDC& dc, int index, int x, int y) const {
  DrawCell(dc, kPanelSymbolSheet, (index % kSymbolsPerRow) * kSymbolSize, (index / kSymbolsPerRow) * kSymbolSize,
           kSymbolSize, kSymbolSize, x, y);
}
