#pragma once

#include <optional>
#include <string>
#include <string_view>

// The engine's texts are Windows-1252 bytes. These turn such a text into UTF-8 for files
// that must hold UTF-8, and back. Every byte has a character (the five bytes the code
// page leaves open stand for the control characters of the same number), so any byte
// string comes back byte for byte.

std::string Windows1252ToUtf8(std::string_view bytes);

// Nothing when the text is not UTF-8 or holds a character the code page lacks.
std::optional<std::string> Utf8ToWindows1252(std::string_view utf8);
