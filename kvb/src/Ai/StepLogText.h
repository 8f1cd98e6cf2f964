#pragma once

#include <string>

#include "common/addons/CharString.h"

// A step text as one log line: line feeds and carriage returns dropped, every run of
// blanks made one blank.
std::string StepLogText(const CharString& stepText);
