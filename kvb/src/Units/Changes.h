#pragma once

#include <memory>

#include "kvb/kvb/Callback.h"
#include "kvb/src/Units/Forces.h"

class PdtTable;

// A layer of the game object: the operations that change the per-hex stacks for a
// selection of units.
class Changes : public Forces {
public:
  Changes();
  ~Changes() override;

  // The parameter data table; null until a layer above provides one.
  virtual PdtTable* GetPdtTable() const;

  // Told of each hex whose stack changed outside the command's own hex; null until the
  // interface installs it.
  std::unique_ptr<Callbackk1<HexCoor>> hexRedrawCallback;
};
