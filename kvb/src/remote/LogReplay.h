#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

class ActionDispatcher;
class Control;
struct RemoteSession;

// What one step of a replay did.
enum class ReplayStepStatus {
  Dispatched,  // a record was carried out (or ignored, as chat outside network play is)
  Ended,       // the log is over: at its end or at an empty record
  Failed,      // a record was refused or is too long, or the log was cut short inside one
};

struct ReplayStep {
  ReplayStepStatus status = ReplayStepStatus::Ended;
  int pause = 0;       // milliseconds before the next step
  std::string reason;  // why the record failed, with its number
};

// Plays an action log back through the dispatcher, one record a step, each as a message
// from the log's owner. While it is open the session and the game are replaying (no local
// control). The window paces the steps on a timer; headless play runs them at once.
class LogReplay {
public:
  LogReplay(ActionDispatcher& dispatcher, RemoteSession& session, Control& game)
      : dispatcher_(dispatcher), session_(session), game_(game) {}
  ~LogReplay() { Close(); }
  LogReplay(const LogReplay&) = delete;
  LogReplay& operator=(const LogReplay&) = delete;

  // Starts the replay of the log with the default pauses; false when it cannot be opened.
  bool Open(const std::filesystem::path& log);
  bool IsOpen() const { return log_.is_open(); }
  // Reads and carries out the next record.
  ReplayStep Step();
  // Carries out every record up to the end or the first failure: the last step.
  ReplayStep RunToEnd();
  void Close();

private:
  ActionDispatcher& dispatcher_;
  RemoteSession& session_;
  Control& game_;
  std::ifstream log_;
  std::size_t records_ = 0;
};
