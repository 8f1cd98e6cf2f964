#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "common/addons/CharString.h"
#include "common/addons/LinkedList.h"
#include "kvb/src/Units/oob/LoadRecord.h"

// Weapon flag bits and the characters that stand for them in "FLAGS".
enum WeaponFlag : std::uint32_t {
  kWeaponFiresIndirect = 1,      // '+': without line of sight
  kWeaponNoDefensiveFire = 2,    // '@'
  kWeaponSingleUse = 4,          // '*': out of ammunition after firing
  kWeaponMustSetUp = 8,          // '!'
  kWeaponFiresMounted = 16,      // '^'
  kWeaponNotAtOccupiedHex = 32,  // '#'
  kWeaponNotAtEmptyHex = 64,     // '$'
  kWeaponPoorMelee = 128,        // '-'
};

inline constexpr int kWeaponLoadSlots = 3;

// One weapon of "Weapons.dat".
struct WeaponRecord {
  int id = -1;  // stored in order-of-battle files
  CharString name;
  char type = ' ';  // the type letter; the order-of-battle rules look at some letters
  double meleeAttack = 0.0;
  double meleeDefense = 0.0;
  std::uint32_t flags = 0;
  // The loads in slot order, pointing into the load list, which outlives the weapons.
  std::array<const LoadRecord*, kWeaponLoadSlots> loads{};

  // Fills the record from one element of the file's array; load ids are looked up in
  // the given list, and an id that names no load leaves its slot empty. Failures as
  // for LoadRecord::Parse.
  bool Parse(const nlohmann::json& element, const LinkedList<LoadRecord>& loadList, std::string& error);

  // The flag bits of a FLAGS string; characters that name no flag are ignored.
  static std::uint32_t ParseFlags(std::string_view text);

  bool HasFlag(WeaponFlag flag) const { return (flags & flag) != 0; }
  // True when no load reaches beyond 0 metres.
  bool FiresInMeleeOnly() const;
};

// The first weapon with the id, or null.
const WeaponRecord* FindWeaponById(int id, const LinkedList<WeaponRecord>& weapons);
