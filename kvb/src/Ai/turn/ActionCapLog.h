#pragma once

class Control;

// The warning in "ai.log" that the computer's actions of a phase stopped at their cap:
// "<function>: Turn [t] Side [s] the <what> ended after <n> actions, the most one phase may take".
void LogActionCap(const Control& game, const char* function, const char* what, int actions);
