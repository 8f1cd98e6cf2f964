#pragma once

#include <functional>
#include <iosfwd>

#include "common/addons/CharString.h"

// Reading and writing one document file for the document frame. Every failure is logged
// to the error log and shown to the player (file not found, open, data, write and close
// errors), and none of them changes the file on disk.

// Reads the file through the reader (a relative path not found from the current folder is
// looked for under the game home), which gets a stream that counts lines and returns
// false on bad data; the data error then names the line where the reader raised
// ReadErrorMark, or else the line it had reached.
bool ReadDocumentFile(const CharString& path, bool binary, const std::function<bool(std::istream&)>& reader);

// Writes the file through the writer into a new file beside it, which replaces the old
// file only once everything was written and closed: a failed save keeps the previous file.
bool WriteDocumentFile(const CharString& path, bool binary, const std::function<bool(std::ostream&)>& writer);
