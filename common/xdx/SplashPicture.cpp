/*
 * Turns a picture's file name into the ordered list of names to try, matching the .bmp ending in
 * any letter case.
 */
#include "common/xdx/SplashPicture.h"

#include <algorithm>
#include <cctype>

namespace {

bool EndsWithBmp(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string extension = name.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
  return extension == ".bmp";
}

}  // namespace

std::vector<std::string> SplashPictureCandidates(const std::string& pictureFile) {
  if (pictureFile.empty()) return {};
  // Another extension stays in the stem: "cover.jpg" gives "cover.jpg.png", then "cover.jpg".
  const std::string stem = EndsWithBmp(pictureFile) ? pictureFile.substr(0, pictureFile.rfind('.')) : pictureFile;
  return {stem + ".png", pictureFile};
}
