#include "kvb/src/Ai/Control.h"

Control::Control() = default;

Control::~Control() = default;
