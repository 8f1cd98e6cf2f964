#pragma once

class wxWindow;

// Asks the player first (No by default); on Yes every dialog forgets its remembered
// placement and every option goes back to its default, each with its effect at once.
void ClearSettings(wxWindow* parent);
