#pragma once

#include <optional>

#include "common/addons/CharString.h"

// What a rule check asked on a game it leaves as it was answers: the text of its refusal,
// or none when the rule allows.
using RuleRefusal = std::optional<CharString>;
