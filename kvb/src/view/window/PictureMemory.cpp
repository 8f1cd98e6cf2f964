#include "kvb/src/view/window/PictureMemory.h"

#include <malloc.h>

namespace {

// Blocks up to this size come from the heap: a window's pictures (four bytes a pixel), not
// a whole map's snapshot.
constexpr int kLargestHeapBlock = 32 * 1024 * 1024;
// Freed memory at the heap's top kept for reuse: a few redraws' pictures.
constexpr int kKeptFreeMemory = 128 * 1024 * 1024;

}  // namespace

void KeepPictureMemoryForReuse() {
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
}
