/*
 * Checks which file names are tried for a splash picture, in order: a PNG name first, then the
 * name as given.
 */
#include "common/xdx/SplashPicture.h"

#include <gtest/gtest.h>

namespace {

TEST(SplashPictureCandidates, APngBesideTheNamedFileComesFirst) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(SplashPictureCandidates("Screens/cover.bmp"), (Names{"Screens/cover.png", "Screens/cover.bmp"}));
  EXPECT_EQ(SplashPictureCandidates("Screens/cover.BMP"), (Names{"Screens/cover.png", "Screens/cover.BMP"}));
  EXPECT_EQ(SplashPictureCandidates("Screens/cover"), (Names{"Screens/cover.png", "Screens/cover"}));
  // The ending .png is not replaced, so a second one is appended.
  EXPECT_EQ(SplashPictureCandidates("cover.png"), (Names{"cover.png.png", "cover.png"}));
  EXPECT_EQ(SplashPictureCandidates("Old.bmp/cover"), (Names{"Old.bmp/cover.png", "Old.bmp/cover"}));
  EXPECT_TRUE(SplashPictureCandidates("").empty());
}

}  // namespace
