#include "kvb/src/rules/Command.h"

Command::Command() = default;

Command::~Command() = default;
