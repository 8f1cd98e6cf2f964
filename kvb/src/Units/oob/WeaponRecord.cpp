/*
 * Fills weapon records from JSON elements and finds them by id. Parse resolves each load id to a
 * pointer into the given load list, and FiresInMeleeOnly later reads the ranges through those
 * pointers. A standard exception thrown on the way ends as an error text and a false result, with
 * the fields set before it left filled.
 */
#include "kvb/src/Units/oob/WeaponRecord.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/oob/JsonFields.h"

namespace {

// A character's position is its bit number, so the order must match WeaponFlag: '!' at position 3
// gives 1 << 3 = 8, kWeaponMustSetUp.
constexpr std::string_view kFlagCharacters = "+@*!^#$-";  // bit 1 first

constexpr const char* kLoadKeys[kWeaponLoadSlots] = {"LOAD_1", "LOAD_2", "LOAD_3"};

}  // namespace

std::uint32_t WeaponRecord::ParseFlags(std::string_view text) {
  std::uint32_t bits = 0;
  for (char c : text) {
    const std::size_t position = kFlagCharacters.find(c);
    if (position != std::string_view::npos) bits |= 1u << position;
  }
  return bits;
}

bool WeaponRecord::Parse(const nlohmann::json& element, const LinkedList<LoadRecord>& loadList, std::string& error) {
  try {
    id = JsonInt(element, "ID");
    name = JsonText(element, "NAME");
    type = JsonText(element, "TYPE").c_str()[0];  // the empty text gives its terminator
    meleeAttack = RoundToDecimals(JsonReal(element, "MELEE_ATT"), 2);
    meleeDefense = RoundToDecimals(JsonReal(element, "MELEE_DEF"), 2);
    if (element.contains("FLAGS")) flags = ParseFlags(JsonText(element, "FLAGS"));
    for (int slot = 0; slot < kWeaponLoadSlots; ++slot) {
      loads[slot] = FindLoadById(JsonInt(element, kLoadKeys[slot]), loadList);
    }
  } catch (const std::exception& failure) {
    error = failure.what();
    return false;
  }
  return true;
}

bool WeaponRecord::FiresInMeleeOnly() const {
  // An empty slot counts as no reach, so a weapon without loads passes.
  return std::none_of(loads.begin(), loads.end(), [](const LoadRecord* load) { return load && load->maxRange > 0; });
}

const WeaponRecord* FindWeaponById(int id, const LinkedList<WeaponRecord>& weapons) {
  for (const WeaponRecord& weapon : weapons) {
    if (weapon.id == id) return &weapon;
  }
  return nullptr;
}
