#pragma once

#include <optional>

#include "kvb/src/Units/map/DirectionSet.h"

// The character codes of a map file's picture, level and hexside rows, in both
// directions. Each writer-side function gives a character only when the reader turns
// it back into exactly the same value.

// "X" is -1 (the view chooses); any other character its code minus the code of "0".
int ArtVariantFromCharacter(char c);
std::optional<char> CharacterOfArtVariant(int artVariant);

// Level encoding 2: the code minus 33. Any other encoding: "0" to "9" are 0 to 9, any
// other character its code minus 87 ("a" is 10, "z" 35).
int LevelFromCharacter(char c, int levelEncoding);
std::optional<char> CharacterOfLevel(int level, int levelEncoding);

// The set c - 32: blank is the empty set, "_" all six sides. Characters below the blank
// or beyond "_" hold no set.
std::optional<DirectionSet> DirectionSetFromCharacter(char c);
std::optional<char> CharacterOfDirectionSet(DirectionSet sides);
