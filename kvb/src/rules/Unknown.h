#pragma once

#include "kvb/src/Units/Units.h"

// A layer of the game object: enemy units in contact with a moving or fighting stack
// become known at once to a side that plays against the computer under fog of war.
class Unknown : public Units {
public:
  Unknown();
  ~Unknown() override;

  // The opponent of the side is played by the computer with fog of war.
  virtual bool IsOpponentAutomaticWithFow(int side) const;

  // After units of the side entered or fought from (x, y): the enemy next to them,
  // across any hexside but high ground and gates, becomes known, and the hex spots
  // within 6 hexes. Only against a computer opponent with fog of war.
  void RevealContacts(int x, int y, int side);
  // Marks one hex known to the side (-1: the phasing side). With phases and a computer
  // opponent under fog of war a hex not yet seen is seen from afar and a seen one keeps
  // its level; otherwise it is spotted.
  void MarkKnown(int x, int y, int side);
};
