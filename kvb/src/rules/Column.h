#pragma once

#include "kvb/src/rules/MinPath.h"

// A layer of the game object: moving a column of units behind its leading unit.
class Column : public MinPath {
public:
  Column();
  ~Column() override;
};
