#pragma once

#include <gtest/gtest.h>

#include "kvb/kvb/widgets/IconList.h"
#include "kvb/kvb/widgets/IconRowLayout.h"

// Whether the list shows only whole rows, and at least as many as a dialog opens with.
inline ::testing::AssertionResult ShowsWholeRows(const IconList& list) {
  const int height = list.GetClientSize().y;
  const int rows = height / list.RowHeight();
  if (height % list.RowHeight() != 0) {
    return ::testing::AssertionFailure() << "the list shows " << rows << " rows and " << height % list.RowHeight()
                                         << " pixels of the next";
  }
  if (rows < kOpeningRows) return ::testing::AssertionFailure() << "the list shows only " << rows << " rows";
  return ::testing::AssertionSuccess() << "the list shows " << rows << " whole rows";
}
