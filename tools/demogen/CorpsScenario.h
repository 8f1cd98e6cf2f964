#pragma once

#include <iosfwd>

class CorpsMap;
class CorpsForces;

// The scenario file of the corps battle: a summer's day at Callowmere from dawn to dusk in
// half-hour turns, the forces on the map, the reserves and the held horse, the places as
// objectives, the bridges, both sides' supply roads, the computer player's two plans and
// the notes the file selection dialog shows.
class CorpsScenario {
public:
  CorpsScenario(const CorpsMap& map, const CorpsForces& forces) : map_(map), forces_(forces) {}

  void Write(std::ostream& out) const;

private:
  void WriteHeader(std::ostream& out) const;
  void WriteUnits(std::ostream& out) const;
  void WriteSchedules(std::ostream& out) const;
  void WriteObjectives(std::ostream& out) const;
  void WriteMapRecords(std::ostream& out) const;
  void WriteScripts(std::ostream& out) const;
  static void WriteNotes(std::ostream& out);

  const CorpsMap& map_;
  const CorpsForces& forces_;
};
