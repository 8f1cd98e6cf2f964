#pragma once

#include <map>
#include <memory>
#include <string>

#include "kvb/src/view/window/SheetImage.h"

class wxDC;

// The hex panel's pictures: "2DSymbols50a" from "Map" and the "Info" pictures, each loaded
// once as "<folder>/<name>.png" with its own transparency, else as ".bmp" with its top-left
// colour transparent when the picture is keyed. A missing picture is drawn as nothing; its
// size counts as 0 by 0.
class PanelArt {
public:
  void Load();

  // The picture, or null when it is missing.
  SheetImage* Find(const std::string& name) const;
  int Width(const std::string& name) const;
  int Height(const std::string& name) const;
  // The whole picture at its size with its top-left corner at (x, y).
  void Draw(wxDC& dc, const std::string& name, int x, int y) const;
  // A cell of the picture, of the given size, from (sourceX, sourceY) to (x, y).
  void DrawCell(wxDC& dc, const std::string& name, int sourceX, int sourceY, int width, int height, int x, int y) const;
  // The symbol sheet's cell: 32 by 32, twelve to a row.
  void DrawSymbol(wxDC& dc, int index, int x, int y) const;

private:
  void LoadOne(const std::string& folder, const std::string& name, bool keyed);

  std::map<std::string, std::unique_ptr<SheetImage>> images_;
};

inline constexpr const char* kPanelSymbolSheet = "2DSymbols50a";
