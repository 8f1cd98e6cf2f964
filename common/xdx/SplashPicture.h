#pragma once

#include <string>
#include <vector>

// The files a splash picture is looked for in, in order: a PNG beside the named file
// first ("cover.bmp" and "cover" both give "cover.png"), then the file as named.
// No name gives none.
std::vector<std::string> SplashPictureCandidates(const std::string& pictureFile);
