#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

// The letters 'A' to 'Z' that index the table's rows.
inline constexpr int kSoundLetterCount = 26;
// No file names more variants of one sound than this.
inline constexpr int kMaxSoundVariants = 100;
// The class letter of a weapon type that has no sound class of its own.
inline constexpr char kNoSoundClass = '0';

// The sound table of "Data/sounds.dat": how many variants each sound class has, and which
// class sounds for each weapon type. Variants run from 0 to count - 1; a count of 0 means
// the class has no such sound.
struct SoundTable {
  // By class letter: "<class>weapon<n>.wav" and "<class>explosion<n>.wav". Default 1.
  std::array<int, kSoundLetterCount> weaponCounts;
  int infantryMeleeCount = 1;  // "imelee<n>.wav"
  int cavalryMeleeCount = 1;   // "cmelee<n>.wav"
  // By class letter: "<class>Movement<n>.wav". Default 0.
  std::array<int, kSoundLetterCount> movementCounts;
  // By weapon type letter: the sound class of that type's weapons. Default kNoSoundClass.
  std::array<char, kSoundLetterCount> classLetters;

  SoundTable();

  // 0 for a letter outside 'A' to 'Z'.
  int WeaponCount(char classLetter) const;
  int MovementCount(char classLetter) const;
  // kNoSoundClass for a type letter outside 'A' to 'Z'.
  char ClassOfWeaponType(char typeLetter) const;
};

// A table read, and what was wrong with the text: each problem names the file, the line
// and the value, and says what was used instead.
struct SoundTableReading {
  SoundTable table;
  std::vector<std::string> problems;
};

inline constexpr const char* kSoundTableFolder = "Data";
inline constexpr const char* kSoundTableName = "sounds.dat";

// Reads the 80 values separated by any white space: 26 weapon counts, the infantry and the
// cavalry melee counts, 26 movement counts, then 26 class letters (the next 26 characters
// that are not white space). A text that ends early leaves the rest at the defaults; a
// number that cannot be read counts as 0 and ends the reading there. Counts are kept within
// 0 to kMaxSoundVariants.
SoundTableReading ReadSoundTable(std::istream& in, const std::string& fileName);
// Reads the file; a file that is missing or cannot be opened gives the defaults.
SoundTableReading LoadSoundTable(const std::string& path);
