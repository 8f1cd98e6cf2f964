#pragma once

#include <string>

#include <wx/string.h>

// Texts cross between the engine and the window toolkit here. Inside the engine texts
// are Windows-1252 bytes; file paths are the file system's own bytes.

wxString FromAnsi(const std::string& text);
std::string ToAnsi(const wxString& text);
// An engine text with "\r\n" line ends as the toolkit's windows show it: line feeds only.
wxString FromAnsiLines(const std::string& text);

wxString FromFilePath(const std::string& path);
std::string ToFilePath(const wxString& path);
