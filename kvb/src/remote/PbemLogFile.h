#pragma once

#include <filesystem>
#include <fstream>
#include <utility>

class ActionSender;

// The action log of e-mail and hot-seat play ("Saves/pbemail.yyy"): while it is open the
// sender appends every game action to it. It is closed while a turn file takes it in or
// replaces it, and while a replay reads it.
class PbemLogFile {
public:
  PbemLogFile(std::filesystem::path path, ActionSender& sender) : path_(std::move(path)), sender_(sender) {}
  ~PbemLogFile();
  PbemLogFile(const PbemLogFile&) = delete;
  PbemLogFile& operator=(const PbemLogFile&) = delete;

  // Closes the log and starts it again empty; false when it cannot be created (it stays
  // closed).
  bool Create();
  // Opens the log to go on appending to what it holds; false when it cannot be opened.
  bool Reopen();
  // False when what was written could not be flushed to the file.
  bool Close();
  bool IsOpen() const { return log_.is_open(); }
  const std::filesystem::path& Path() const { return path_; }

private:
  bool Open(std::ios::openmode mode);

  std::filesystem::path path_;
  ActionSender& sender_;
  std::ofstream log_;
};
