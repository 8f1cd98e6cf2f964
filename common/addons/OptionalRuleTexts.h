#pragma once

// The text that explains an optional rule, by its text number (1701 to 1727, see
// optionalRulesHelp); null for any other number. Windows-1252 bytes, lines ended by CR LF.
const char* OptionalRuleText(int textNumber);
