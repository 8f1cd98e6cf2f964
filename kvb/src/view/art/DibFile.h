#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// A Windows BMP picture read into one block laid out as a device-independent bitmap: the
// info header as the file gives it, the colour table, then the pixel rows. Uncompressed
// pictures of 1, 4, 8, 24 and 32 bits a pixel are read, and 32-bit pictures with colour
// masks. Every size taken from the file is checked, and the pixel rows must lie inside the
// file, before the block is allocated, so a damaged or lying file is refused instead of
// sizing a huge allocation.
class DibFile {
public:
  DibFile() = default;
  // Reads the file; a file that cannot be opened or read leaves an empty picture
  // (width and height 0, no pixels) and says why in Error().
  explicit DibFile(const std::string& path);

  // Reads a BMP from the stream whose total length is fileSize; false with the reason in
  // Error() when the data is not a picture this reader takes.
  bool Parse(std::istream& in, std::uint64_t fileSize);

  bool IsLoaded() const { return pixels_ != nullptr; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }  // negative for a picture stored top row first
  std::uint32_t RowCount() const;
  int BitsPerPixel() const { return bitsPerPixel_; }
  std::int32_t ColourCount() const { return colourCount_; }
  std::uint32_t Stride() const { return stride_; }
  const std::vector<std::uint8_t>& Block() const { return block_; }
  const std::uint8_t* Pixels() const { return pixels_; }
  std::uint64_t PixelByteCount() const { return pixelBytes_; }
  const std::string& Error() const { return error_; }

  // The picture as RGB bytes, top row first, three bytes a pixel; empty when not loaded.
  std::vector<std::uint8_t> ToRgb() const;

private:
  bool Refuse(const std::string& reason);
  void Clear();

  std::string source_ = "BMP data";
  std::vector<std::uint8_t> block_;
  const std::uint8_t* pixels_ = nullptr;
  std::int32_t colourCount_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  int bitsPerPixel_ = 0;
  std::uint32_t headerSize_ = 0;
  std::uint32_t stride_ = 0;
  std::uint64_t pixelBytes_ = 0;
  bool bitfields_ = false;
  std::uint32_t masks_[3] = {0x00ff0000u, 0x0000ff00u, 0x000000ffu};  // red, green, blue
  std::string error_;
};
