#pragma once

#include <string>

#include "common/addons/CharString.h"

// The step text of a move the player's side cannot see.
inline constexpr const char* kHiddenMoveText = "Movement at unknown location";

// A step text as one log line: line feeds and carriage returns dropped, every run of
// blanks made one blank.
std::string StepLogText(const CharString& stepText);
