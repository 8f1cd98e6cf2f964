#pragma once

#include <cstring>

#include <wx/image.h>

// How many pixels of two pictures differ; every pixel when their sizes do.
inline int DifferingPixels(const wxImage& a, const wxImage& b) {
  if (a.GetSize() != b.GetSize()) return a.GetWidth() * a.GetHeight();
  int differing = 0;
  const unsigned char* left = a.GetData();
  const unsigned char* right = b.GetData();
  for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i) differing += std::memcmp(left + 3 * i, right + 3 * i, 3) != 0;
  return differing;
}
