#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/addons/CharString.h"
#include "common/addons/LinkedList.h"

// One ammunition or missile type of "Loads.dat". Ranges are in metres.
struct LoadRecord {
  int id = 0;  // referred to by weapons
  CharString name;
  double minRange = 0.0;
  double effRange = 0.0;
  double maxRange = 0.0;  // a weapon whose loads all reach 0 or less fires in melee only
  double softDamage = 0.0;
  double hardDamage = 0.0;  // against structures
  double effDamage = 0.0;   // "EFF_DMG%": the factor on the damage at the effective range
  int animation = -1;       // selectors of the fire effect's pictures and sounds
  int explosion = -1;
  int firing = -1;

  // Fills the record from one element of the file's array, key by key. On a missing
  // key or a value of the wrong type the error text becomes the JSON library's message
  // and the fields read so far keep their values.
  bool Parse(const nlohmann::json& element, std::string& error);
};

// The first load with the id, or null.
const LoadRecord* FindLoadById(int id, const LinkedList<LoadRecord>& loads);
