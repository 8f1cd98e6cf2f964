#pragma once

#include <cstddef>
#include <map>
#include <tuple>

#include <wx/bitmap.h>
#include <wx/graphics.h>

#include "kvb/src/view/geometry/MapPoint.h"

class wxDC;

// A picture painted once and copied often: a context that draws through a graphics context
// copies the picture as the graphics renderer prepared it, at the first copy or when asked
// (Prepare), with no copy of the part first as the toolkit's blit makes.
class PreparedPicture {
public:
  PreparedPicture() = default;
  explicit PreparedPicture(const wxBitmap& picture) : picture_(picture) {}

  // Prepares the picture for graphics contexts now rather than at its first copy.
  void Prepare();
  // Copies the part of the picture under the map rectangle part, with the picture's
  // top-left corner at origin (map pixels, as the context's origin places them).
  void CopyPart(wxDC& dc, MapPoint origin, const MapRect& part);
  // Copies the whole picture with its top-left corner at origin.
  void Copy(wxDC& dc, MapPoint origin);
  // Copies the picture's cell (the source rectangle) with its top-left corner at corner. A
  // graphics context gets each cell prepared as a picture of its own at its first copy:
  // small cells of a large sheet copy faster so than under a clip.
  void CopyCell(wxDC& dc, const MapRect& source, MapPoint corner);

  int Width() const { return picture_.GetWidth(); }
  int Height() const { return picture_.GetHeight(); }

private:
  static constexpr std::size_t kMaxCells = 4096;

  wxBitmap picture_;
  wxGraphicsBitmap prepared_;
  std::map<std::tuple<int, int, int, int>, wxGraphicsBitmap> cells_;
};
