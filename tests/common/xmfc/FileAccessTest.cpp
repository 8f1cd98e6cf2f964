/*
 * Checks IsReadOnly on real folders: writable gives false, a missing path or one lacking write
 * permission gives true.
 */
#include "common/xmfc/FileAccess.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(FileAccessTest, ReadOnlyFollowsWritePermissionAndMissingPathsAreReadOnly) {
  TempFolder folder;
  EXPECT_FALSE(IsReadOnly(folder.Path().string()));
  EXPECT_TRUE(IsReadOnly((folder / "missing").string()));
  fs::create_directory(folder / "locked");
  // Read and execute stay granted, so only the missing write bit can decide.
  fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_TRUE(IsReadOnly((folder / "locked").string()));
}

}  // namespace
