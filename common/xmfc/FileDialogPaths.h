#pragma once

#include <filesystem>
#include <string>

// Where a file dialog opens: a folder and the file name proposed in it (may be empty).
struct FileDialogStart {
  std::filesystem::path folder;
  std::string fileName;
};

// The start of a file dialog from the current folder, the document's folder under it
// (may be empty) and the proposed file name (may be empty; with a folder only its last
// component counts). With a folder and no file name the dialog opens in that folder.
FileDialogStart InitialDialogPath(const std::filesystem::path& current, const std::string& folder,
                                  const std::string& fileName);

// The dialog's wildcard from a filter of description and pattern pairs each ended by a
// bar ("Battle Files (*.btl)|*.btl|"): the same pairs without the closing bar.
std::string WildcardFromFilter(const std::string& filter);

// The path a file dialog hands back: when saving, a name without an extension gets the
// default one; a file chosen to open is taken as it is named.
std::filesystem::path ChosenDialogPath(const std::filesystem::path& chosen, const std::string& defaultExtension,
                                       bool saving);
