#pragma once

#include <string>

// True when the file or folder cannot be written: it carries no write permission, this
// process may not write it, or its attributes cannot be read (a missing path counts).
bool IsReadOnly(const std::string& path);
