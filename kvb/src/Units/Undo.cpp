#include "kvb/src/Units/Undo.h"

Undo::Undo() = default;

Undo::~Undo() = default;
