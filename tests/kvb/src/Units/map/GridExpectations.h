#pragma once

#include <gtest/gtest.h>

#include "common/addons/CharString.h"
#include "kvb/src/Units/map/HexGrid.h"

// Two grids hold the same map: size, properties, every cell, the labels in order, and
// the checksum under the given key text.
inline void ExpectSameGrid(const HexGrid& actual, const HexGrid& expected, const CharString& keyText) {
  ASSERT_EQ(actual.Width(), expected.Width());
  ASSERT_EQ(actual.Height(), expected.Height());
  EXPECT_EQ(actual.properties, expected.properties);
  EXPECT_EQ(actual.maxLevel, expected.maxLevel);
  for (int x = 0; x < expected.Width(); ++x) {
    for (int y = 0; y < expected.Height(); ++y) {
      ASSERT_EQ(actual.Cell(x, y), expected.Cell(x, y)) << "hex " << x << "," << y;
    }
  }
  ASSERT_EQ(actual.labels.Count(), expected.labels.Count());
  for (int position = 1; position <= expected.labels.Count(); ++position) {
    EXPECT_EQ(actual.labels.At(position)->value, expected.labels.At(position)->value) << "label " << position;
  }
  EXPECT_EQ(actual.Checksum(keyText), expected.Checksum(keyText));
}
