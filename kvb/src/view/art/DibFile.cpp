/*
 * Turns a BMP stream into one contiguous block and unpacks that block to RGB on request. Parse
 * reads strictly forward (file header, info header, colour masks, colour table, pixel rows) and
 * settles all sizes before it allocates the block. Failures inside Parse go through Refuse, which
 * empties the object and records the reason. The members describing the picture are filled in only
 * after the last read succeeds, so a non-null pixels_ marks a complete picture, and ToRgb relies
 * on that.
 */
#include "kvb/src/view/art/DibFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <istream>

#include "kvb/src/view/art/CheckedSize.h"

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
// The longest info header in use is 124 bytes; anything far beyond is no picture.
constexpr std::uint32_t kLongestInfoHeader = 4096;
constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionBitfields = 3;
constexpr std::uint32_t kMaskBytes = 12;

std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Compares the count really read, so a short read is a failure. A count of 0 succeeds, which
// pictures without a colour table need.
bool ReadBytes(std::istream& in, std::uint8_t* into, std::uint64_t count) {
  in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
  return static_cast<std::uint64_t>(in.gcount()) == count;
}

// The most colours a depth can index. 0 means a depth that stores colours directly, -1 a depth
// Parse refuses.
int ColourTableLimit(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    case 24:
    case 32: return 0;
    default: return -1;
  }
}

// A masked channel scaled to 0 .. 255, in 64 bits: a mask may be up to 32 bits wide.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  // An empty mask would otherwise shift by 32 and divide by zero.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const std::uint64_t top = mask >> shift;
  const std::uint64_t value = (pixel & mask) >> shift;
  // Scales by the mask's own maximum: for mask 0x7c00 the shift is 10 and top is 31, so a field of
  // 16 gives 16 * 255 / 31 = 131, and 31 gives 255.
  return static_cast<std::uint8_t>(value * 255u / top);
}

}  // namespace

DibFile::DibFile(const std::string& path) : source_(path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    Refuse("cannot be opened");
    return;
  }
  // The stream was opened at its end, so this position is the file's length, or -1 on failure.
  // Parse needs the stream back at the start.
  const std::streamoff size = in.tellg();
  in.seekg(0);
  if (size < 0) {
    Refuse("cannot be read");
    return;
  }
  Parse(in, static_cast<std::uint64_t>(size));
}

// pixels_ points into block_, so the two must be reset together. error_ is left alone here; Parse
// and Refuse set it themselves.
void DibFile::Clear() {
  block_.clear();
  pixels_ = nullptr;
  colourCount_ = width_ = height_ = 0;
  bitsPerPixel_ = 0;
  headerSize_ = stride_ = 0;
  pixelBytes_ = 0;
  bitfields_ = false;
}

bool DibFile::Refuse(const std::string& reason) {
  Clear();
  error_ = source_ + ": " + reason;
  return false;
}

std::uint32_t DibFile::RowCount() const {
  // Widened first because the most negative 32-bit height cannot be negated in 32 bits, though its
  // magnitude, 2147483648, fits the unsigned result.
  const std::int64_t rows = height_;
  return static_cast<std::uint32_t>(rows < 0 ? -rows : rows);
}

// Expects the stream at the first byte of the BMP, with fileSize counted from there. Any earlier
// picture is dropped at once, so a refusal leaves the object empty rather than unchanged.
bool DibFile::Parse(std::istream& in, std::uint64_t fileSize) {
  Clear();
  error_.clear();
  std::uint8_t fileHeader[kFileHeaderSize];
  if (!ReadBytes(in, fileHeader, kFileHeaderSize)) return Refuse("the file ends inside its file header");
  if (U16(fileHeader) != 0x4d42) return Refuse("not a BMP picture (no \"BM\" signature)");
  const std::uint32_t pixelOffset = U32(fileHeader + 10);

  // The header's length is its own first field, so these four bytes are read alone and later
  // copied to the front of the full header.
  std::uint8_t sizeField[4];
  if (!ReadBytes(in, sizeField, 4)) return Refuse("the file ends inside its info header");
  const std::uint32_t headerSize = U32(sizeField);
  if (headerSize < kInfoHeaderSize || headerSize > kLongestInfoHeader) {
    return Refuse("info header of " + std::to_string(headerSize) + " bytes");
  }
  if (kFileHeaderSize + static_cast<std::uint64_t>(headerSize) > fileSize) {
    return Refuse("the file ends inside its info header");
  }
  std::vector<std::uint8_t> header(headerSize);
  std::memcpy(header.data(), sizeField, 4);
  if (!ReadBytes(in, header.data() + 4, headerSize - 4)) return Refuse("the file ends inside its info header");

  const std::int32_t width = static_cast<std::int32_t>(U32(&header[4]));
  const std::int32_t height = static_cast<std::int32_t>(U32(&header[8]));
  const int planes = U16(&header[12]);
  const int bitsPerPixel = U16(&header[14]);
  const std::uint32_t compression = U32(&header[16]);
  const std::uint32_t coloursUsed = U32(&header[32]);
  if (planes != 1) return Refuse(std::to_string(planes) + " colour planes");
  const bool bitfields = compression == kCompressionBitfields && bitsPerPixel == 32;
  if (compression != kCompressionNone && !bitfields) {
    return Refuse("compression " + std::to_string(compression) + " at " + std::to_string(bitsPerPixel) + " bits");
  }
  const int tableLimit = ColourTableLimit(bitsPerPixel);
  if (tableLimit < 0) return Refuse(std::to_string(bitsPerPixel) + " bits a pixel");

  // A 40-byte header is followed by its three colour masks; longer headers hold them.
  std::uint32_t masks[3] = {0x00ff0000u, 0x0000ff00u, 0x000000ffu};
  std::uint32_t maskBytesAfterHeader = 0;
  if (bitfields) {
    std::uint8_t maskData[kMaskBytes];
    // Only a header of at least 40 + 12 = 52 bytes has room for the masks at offset 40; for a
    // shorter one they are read from the stream, which moves the colour table 12 bytes on.
    if (headerSize >= kInfoHeaderSize + kMaskBytes) {
      std::memcpy(maskData, &header[kInfoHeaderSize], kMaskBytes);
    } else {
      if (!ReadBytes(in, maskData, kMaskBytes)) return Refuse("the file ends inside its colour masks");
      maskBytesAfterHeader = kMaskBytes;
    }
    for (int i = 0; i < 3; ++i) masks[i] = U32(maskData + 4 * i);
  }

  std::int32_t colourCount = static_cast<std::int32_t>(coloursUsed);
  // Zero stands for a full table, and a count above the limit is cut to it. At 24 and 32 bits the
  // limit is 0, so a table stored there is not kept. The unsigned comparison also replaces counts
  // that turned negative in the cast above.
  if (coloursUsed == 0 || coloursUsed > static_cast<std::uint32_t>(tableLimit)) colourCount = tableLimit;

  // |height| in 64 bits: the most negative height has no 32-bit magnitude.
  const std::int64_t signedRows = height;
  const std::uint64_t rows = static_cast<std::uint64_t>(signedRows < 0 ? -signedRows : signedRows);
  std::uint32_t stride = 0;
  std::uint64_t pixelBytes = 0;
  if (!RowStride(width, static_cast<std::uint32_t>(bitsPerPixel), stride) || !PixelBytes(stride, rows, pixelBytes)) {
    return Refuse("picture size " + std::to_string(width) + " x " + std::to_string(height));
  }

  const std::uint64_t tableBytes = static_cast<std::uint64_t>(colourCount) * 4;
  const std::uint64_t tableStart = kFileHeaderSize + static_cast<std::uint64_t>(headerSize) + maskBytesAfterHeader;
  // Pixel rows start at the offset the file gives, but never inside the colour table.
  const std::uint64_t pixelStart = std::max<std::uint64_t>(pixelOffset, tableStart + tableBytes);
  std::uint64_t pixelEnd = 0;
  if (!AddSizes(pixelStart, pixelBytes, pixelEnd) || pixelEnd > fileSize) {
    return Refuse("the file is shorter than its pixel rows need (" + std::to_string(pixelBytes) + " bytes from offset " +
                  std::to_string(pixelStart) + ")");
  }
  std::uint64_t blockSize64 = 0;
  std::uint32_t blockSize = 0;
  // The block leaves out the file header and any gap before the pixel rows, so its size is summed
  // separately from pixelEnd, and it must fit 32 bits.
  if (!AddSizes(headerSize + tableBytes, pixelBytes, blockSize64) || !NarrowSize(blockSize64, blockSize)) {
    return Refuse("the picture is too large");
  }

  block_.assign(blockSize, 0);
  std::memcpy(block_.data(), header.data(), headerSize);
  if (!ReadBytes(in, block_.data() + headerSize, tableBytes)) return Refuse("the file ends inside its colour table");
  // Cannot wrap, since pixelStart is at least the end of the table. The bytes skipped are not
  // copied, so in the block the rows follow the table directly.
  const std::uint64_t skip = pixelStart - (tableStart + tableBytes);
  if (skip > 0) in.seekg(static_cast<std::streamoff>(skip), std::ios::cur);
  std::uint8_t* pixels = block_.data() + headerSize + tableBytes;
  if (!in || !ReadBytes(in, pixels, pixelBytes)) return Refuse("the file ends inside its pixel rows");

  // Nothing can be refused from here on. The pointer stays valid because block_ is not resized
  // again before the next Clear.
  pixels_ = pixels;
  colourCount_ = colourCount;
  width_ = width;
  height_ = height;
  bitsPerPixel_ = bitsPerPixel;
  headerSize_ = headerSize;
  stride_ = stride;
  pixelBytes_ = pixelBytes;
  bitfields_ = bitfields;
  std::memcpy(masks_, masks, sizeof masks_);
  return true;
}

std::vector<std::uint8_t> DibFile::ToRgb() const {
  if (!IsLoaded()) return {};
  const std::uint32_t rows = RowCount();
  const std::uint32_t columns = static_cast<std::uint32_t>(width_);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(rows) * columns * 3);
  const std::uint8_t* table = block_.data() + headerSize_;
  std::uint8_t* out = rgb.data();
  for (std::uint32_t row = 0; row < rows; ++row) {
    // A positive height means the bottom row is stored first: with 3 rows, output row 0 comes from
    // stored row 2.
    const std::uint32_t stored = height_ > 0 ? rows - 1 - row : row;
    const std::uint8_t* line = pixels_ + static_cast<std::size_t>(stored) * stride_;
    for (std::uint32_t x = 0; x < columns; ++x, out += 3) {
      if (bitsPerPixel_ >= 24) {
        const std::uint8_t* p = line + x * (bitsPerPixel_ / 8);
        if (bitfields_) {
          const std::uint32_t value = U32(p);
          out[0] = Channel(value, masks_[0]);
          out[1] = Channel(value, masks_[1]);
          out[2] = Channel(value, masks_[2]);
        } else {
          // Stored pixels run blue, green, red, so the order is turned round; at 32 bits the
          // fourth byte is ignored.
          out[0] = p[2];
          out[1] = p[1];
          out[2] = p[0];
        }
        continue;
      }
      const std::uint32_t bit = x * bitsPerPixel_;
      // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 3 starts at bit 12,
      // giving byte 1 and shift 8 - 4 - 4 = 0, the low half.
      const int shift = 8 - bitsPerPixel_ - static_cast<int>(bit % 8);
      const int index = (line[bit / 8] >> shift) & ((1 << bitsPerPixel_) - 1);
      if (index >= colourCount_) {
        out[0] = out[1] = out[2] = 0;  // an index past the table shows black
        continue;
      }
      // Table entries are four bytes, blue first; the fourth is not used.
      const std::uint8_t* entry = table + 4 * index;
      out[0] = entry[2];
      out[1] = entry[1];
      out[2] = entry[0];
    }
  }
  return rgb;
}
