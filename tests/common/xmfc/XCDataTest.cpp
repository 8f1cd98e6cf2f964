/*
 * Checks that creating and destroying an XCData writes its trace lines to engine.log in a
 * temporary log folder. The log is read back after the level and folder are reset.
 */
#include "common/xmfc/XCData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/addons/Logging.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::EndsWith;

TEST(XCDataTest, ConstructorAndDestructorTraceThemselvesByTheirQualifiedNames) {
  TempFolder home;
  SetLogFolder(home.Path().string());
  // The object lives in a block of its own, so its destructor also runs while the level is 1.
  _loglevel = 1;
  { const XCData data(0, "Battle Files (*.btl)|*.btl|", "btl", false); }
  _loglevel = 0;
  SetLogFolder("");

  std::ifstream in(home / "Logs" / "engine.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_THAT(lines[0], EndsWith(", XCData::XCData()) entering XCData::XCData()"));
  EXPECT_THAT(lines[1], EndsWith("exiting XCData::XCData()"));
  EXPECT_THAT(lines[2], EndsWith("entering XCData::~XCData()"));
  EXPECT_THAT(lines[3], EndsWith("exiting XCData::~XCData()"));
}

}  // namespace
