#pragma once

#include <memory>

#include "kvb/src/rules/Replace.h"

class PdtTable;

// A layer of the game object: fatigue from moving and fighting. It owns the parameter
// data table of the scenario; every layer reaches it through GetPdtTable.
class Fatigue : public Replace {
public:
  Fatigue();
  ~Fatigue() override;

  // Reads the map and the order of battle, then the parameter file the scenario names
  // from the "Data" folder over the defaults; without one the defaults stay.
  bool Read(CharString& errorText) override;
  PdtTable* GetPdtTable() const override;

private:
  bool ReadParameterFile(CharString& errorText);

  std::unique_ptr<PdtTable> parameters_;
};
