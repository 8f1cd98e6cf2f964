#include "kvb/src/Units/Changes.h"

Changes::Changes() = default;

Changes::~Changes() = default;

PdtTable* Changes::GetPdtTable() const { return nullptr; }
