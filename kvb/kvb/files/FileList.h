#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kvb/src/remote/ModemMode.h"

// The list of the file selection dialog: the scenarios for a new game, or the saved
// battles of the chosen play mode.

enum class FileStatus { New, OldByName, OldByDate };

// Where the list's files come from: a folder of the game home and an extension.
struct FileListSource {
  std::string folder;
  std::string extension;  // without the full stop
};

// The scenarios for a new game, the mode's battles for an old one; none for a network
// caller, whose game comes from the host.
std::optional<FileListSource> ListSource(FileStatus status, ModemMode mode);

struct ListedFile {
  std::string name;
  std::filesystem::file_time_type written;
};

// The source's files (the extension's case does not matter), alphabetically without
// regard to case, or newest first when listed by date. A missing folder lists nothing.
std::vector<ListedFile> ListFiles(const FileListSource& source, FileStatus status);
// The same order for files already listed.
void SortListedFiles(std::vector<ListedFile>& files, FileStatus status);

// Deletes a listed battle from "Saves"; a name with a folder in it is refused. False,
// with the reason, when the file could not be deleted.
bool DeleteSavedFile(const std::string& name, std::string& why);
