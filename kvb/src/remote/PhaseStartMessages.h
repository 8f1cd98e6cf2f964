#pragma once

#include "common/addons/CharString.h"

class ActionPoster;
class Control;
struct PhaseReportLists;

// Starts the phase the turn state has just moved to, on the computer that owns the phase
// (Control::NextPhase), and sends its results to the other player in this order: the
// weather, the changed hexes with the units that left the map, the arrived reinforcements,
// the releases, the withdrawals, then the phase report. Returns the text the new phasing
// side is shown (empty when the computer plays it with fog of war); the lists are the
// phase start's, for the caller's redraw.
CharString StartPhaseAndPost(Control& game, ActionPoster& poster, PhaseReportLists& lists);

// Sends a scenario just opened: the whole game, then the units its opening released and the
// hexes it changed.
void PostOpenedScenario(ActionPoster& poster, const PhaseReportLists& lists);
