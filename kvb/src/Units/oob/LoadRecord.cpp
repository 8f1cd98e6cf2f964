/*
 * Fills a load from its JSON element and finds loads by id with a linear search.
 */
#include "kvb/src/Units/oob/LoadRecord.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "kvb/src/Units/oob/JsonFields.h"

bool LoadRecord::Parse(const nlohmann::json& element, std::string& error) {
  try {
    id = JsonInt(element, "ID");
    name = JsonText(element, "NAME");
    minRange = JsonReal(element, "MIN_RANGE");
    effRange = JsonReal(element, "EFF_RANGE");
    maxRange = JsonReal(element, "MAX_RANGE");
    softDamage = JsonReal(element, "SOFT_DMG");
    hardDamage = JsonReal(element, "HARD_DMG");
    effDamage = JsonReal(element, "EFF_DMG%");
    animation = JsonInt(element, "ANIMATION");
    explosion = JsonInt(element, "EXPLOSION");
    firing = JsonInt(element, "FIRING");
  } catch (const std::exception& failure) {
    // Catching std::exception covers the range error of JsonInt as well as the JSON library's own;
    // the text is copied because the exception ends with this handler.
    error = failure.what();
    return false;
  }
  return true;
}

const LoadRecord* FindLoadById(int id, const LinkedList<LoadRecord>& loads) {
  for (const LoadRecord& load : loads) {
    // With duplicate ids the earlier entry wins.
    if (load.id == id) return &load;
  }
  return nullptr;
}
