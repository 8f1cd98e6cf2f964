#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "common/addons/CharString.h"

// Reading and writing one document file for the document frame. Every failure is logged
// to the error log and shown to the player (file not found, open, data, write and close
// errors), and none of them changes the file on disk.

// Reads the file through the reader (a relative path not found from the current folder is
// looked for under the game home), which gets a stream that counts lines and returns
// false on bad data; the data error then names the line where the reader raised
// ReadErrorMark, or else the line it had reached.
bool ReadDocumentFile(const CharString& path, bool binary, const std::function<bool(std::istream&)>& reader);

// What a reader made of the data: read; bad data, reported as a data error (with the reason
// the reader gave, which names its own line: "line 12: ..."); or refused with the reader's
// own message to the player, so that nothing more is said.
enum class DocumentRead { Read, BadData, RefusedAndTold };
using DocumentReader = std::function<DocumentRead(std::istream& in, std::string& why)>;
bool ReadDocumentFile(const CharString& path, bool binary, const DocumentReader& reader);
// Reads a file the caller has opened already (or tried to: one that is not open gets the
// open error), reporting under the path as ReadDocumentFile does.
bool ReadOpenedDocument(const CharString& path, std::filebuf& file, const DocumentReader& reader);

// Writes the file through the writer and replaces the old file with it whole
// (ReplaceFile): a failed save keeps the previous file, and a read-only file is refused
// with the open error. Text and binary files are the same on this system.
bool WriteDocumentFile(const CharString& path, bool binary, const std::function<bool(std::ostream&)>& writer);
