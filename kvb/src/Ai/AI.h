#pragma once

#include "kvb/src/rules/Column.h"

// A layer of the game object: the computer opponent: order lists and the parameters of each side.
class AI : public Column {
public:
  AI();
  ~AI() override;
};
