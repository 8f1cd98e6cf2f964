#pragma once

#include "common/addons/CharString.h"

// The one line a phase step reports: "***** N units <outcome> out of M units checked *****",
// the outcome being words such as "undisordered" or "resupplied".
CharString StepReportLine(int count, const char* outcome, int checked);
