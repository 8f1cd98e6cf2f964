#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

// One value per hex of the map, indexed first by column x, then by row y:
// table[x][y]. Each table knows the value its cells hold when it is allocated or
// cleared. A table follows the size of the loaded map: Allocate replaces every cell.
//
// A table counts the times it is handed out for change (Changes): every non-const cell or
// column, Update, ForEach, Clear, Allocate, Free and Swap adds one, whether or not a cell
// then changes. A reader that keeps answers drawn from the table knows them to be current
// while the count stands still. A change made through a cell or column kept from earlier
// is counted when it was handed out.
template <class T>
class HexTable {
public:
  HexTable() = default;
  explicit HexTable(const T& clearedValue) : cleared_(clearedValue) {}
  HexTable(const HexTable&) = delete;
  HexTable& operator=(const HexTable&) = delete;

  // width x height cells holding the cleared value. The new cells are built before the
  // old ones go, so a failed allocation (std::bad_alloc) leaves the table as it was.
  void Allocate(int width, int height) {
    const std::size_t count = CellCount(width, height);
    std::unique_ptr<T[]> cells(new T[count]);
    for (std::size_t i = 0; i < count; ++i) cells[i] = cleared_;
    ++changes_;
    cells_ = std::move(cells);
    width_ = width;
    height_ = height;
  }

  // width x height cells holding the cleared value, keeping the cells when the size is the same.
  void Fit(int width, int height) {
    if (width == width_ && height == height_) {
      Clear();
    } else {
      Allocate(width, height);
    }
  }

  // No cells: a 0 x 0 table.
  void Free() {
    ++changes_;
    cells_.reset();
    width_ = 0;
    height_ = 0;
  }

  // Every cell back to the cleared value, keeping the size.
  void Clear() {
    ForEach([this](T& cell) { cell = cleared_; });
  }

  template <class Visit>
  void ForEach(Visit visit) {
    ++changes_;
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    for (std::size_t i = 0; i < count; ++i) visit(cells_[i]);
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

  // The cell at (x, y), or the cleared value for a hex off the table such as (-1, -1):
  // a question about a hex that is not on the map gets the answer of an empty hex.
  const T& At(int x, int y) const { return Contains(x, y) ? (*this)[x][y] : cleared_; }

  // Changes the cell at (x, y); a hex off the table has no cell, and nothing changes.
  template <class Change>
  void Update(int x, int y, Change change) {
    ++changes_;
    if (Contains(x, y)) change((*this)[x][y]);
  }

  // The column x: its cells are [0] to [height - 1].
  T* operator[](int x) {
    ++changes_;
    return cells_.get() + static_cast<std::size_t>(x) * height_;
  }
  const T* operator[](int x) const { return cells_.get() + static_cast<std::size_t>(x) * height_; }

  const T& ClearedValue() const { return cleared_; }

  // The times the table was handed out for change; it never goes down.
  std::uint64_t Changes() const { return changes_; }

  // Exchanges the cells, the size and the cleared value with another table.
  // Each table counts it as a change.
  void Swap(HexTable& other) noexcept {
    ++changes_;
    ++other.changes_;
    std::swap(cells_, other.cells_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(cleared_, other.cleared_);
  }

private:
  // A table whose byte count does not fit in 32 bits fails as an allocation would,
  // never by wrapping round to a short table.
  static std::size_t CellCount(int width, int height) {
    if (width < 0 || height < 0) throw std::bad_alloc();
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (count > std::size_t{UINT32_MAX} / sizeof(T)) throw std::bad_alloc();
    return count;
  }

  std::unique_ptr<T[]> cells_;
  int width_ = 0;
  int height_ = 0;
  T cleared_{};
  std::uint64_t changes_ = 0;
};
