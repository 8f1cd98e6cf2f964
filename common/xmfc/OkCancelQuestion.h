#pragma once

#include <string>

class wxWindow;

// Asks an OK or Cancel question through the current question chooser; true for OK. Its
// own header, so that callers need not see the chooser's answer type.
bool AskOkCancel(wxWindow* parent, const std::string& text, const std::string& caption);
