#pragma once

#include <string>

#include <wx/string.h>

// Texts cross between the engine and the window toolkit here. Inside the engine texts
// are Windows-1252 bytes; file paths are the file system's own bytes.

wxString FromAnsi(const std::string& text);
std::string ToAnsi(const wxString& text);

wxString FromFilePath(const std::string& path);
std::string ToFilePath(const wxString& path);
