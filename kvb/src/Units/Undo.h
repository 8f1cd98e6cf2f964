#pragma once

#include "kvb/src/Units/Changes.h"

// A layer of the game object: saved hex stacks for taking back the moves of the current phase, and the move marks.
class Undo : public Changes {
public:
  Undo();
  ~Undo() override;
};
