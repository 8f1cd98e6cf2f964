#pragma once

#include <string>

// Ratings as the panel writes them: "G" for 0 down to "A" for 6. A value outside 0 to 6
// (a damaged file, a bonus past the top) is clamped to the nearest letter, so the panel
// never prints a character that is no rating.
char RatingLetter(int value);

// A unit's quality: the letter of its rating and one "+" for each point above 6, at most ten.
std::string QualityText(int rating);
