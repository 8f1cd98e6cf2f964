/*
 * Lays out the map, raises and places both armies on it, then derives the scenario from the two,
 * collecting every text in string streams.
 */
#include "tools/demogen/CorpsDemo.h"

#include <sstream>

#include "tools/demogen/CorpsForces.h"
#include "tools/demogen/CorpsMap.h"
#include "tools/demogen/CorpsScenario.h"

CorpsDemo::CorpsDemo() {
  const CorpsMap map;
  // The forces keep a reference to the map, so it must be declared before them and outlive them.
  const CorpsForces forces(map);
  std::ostringstream source;
  map.WriteSource(source);
  std::ostringstream oob;
  forces.Oob().Write(oob);
  std::ostringstream scenario;
  CorpsScenario(map, forces).Write(scenario);
  files_ = {{"tools/maps/Callowdale.txt", source.str()},
            {"home/OOBs/Callowmere.oob", oob.str()},
            {"home/Scenarios/Callowmere.scn", scenario.str()}};
}
