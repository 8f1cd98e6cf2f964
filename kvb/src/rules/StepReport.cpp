/*
 * Joins the counts and the outcome into one line ending in a newline, for the phase steps.
 */
#include "kvb/src/rules/StepReport.h"

#include <string>

CharString StepReportLine(int count, const char* outcome, int checked) {
  return CharString(("***** " + std::to_string(count) + " units " + outcome + " out of " + std::to_string(checked) +
                     " units checked *****\n")
                        .c_str());
}
