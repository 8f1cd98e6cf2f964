#pragma once

#include <string>

class wxWindow;

// Saves what the window shows as "<build>/screenshots/<name>.png" so that a person can look at it.
// Returns the file's path, or the empty text when the picture could not be taken.
std::string SaveScreenshot(wxWindow& window, const std::string& name);
