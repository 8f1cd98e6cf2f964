#pragma once

#include "kvb/src/rules/Unknown.h"

// A layer of the game object: leader casualties and replacements, and the removal of eliminated units.
class Replace : public Unknown {
public:
  Replace();
  ~Replace() override;
};
