#pragma once

#include <array>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "kvb/src/remote/LogReplay.h"
#include "kvb/src/remote/ModemMode.h"
#include "kvb/src/remote/PbemLogFile.h"
#include "kvb/src/remote/PbemTurnHooks.h"
#include "kvb/src/remote/SideKeyHash.h"
#include "kvb/src/remote/TurnFileProblem.h"
#include "kvb/src/remote/TurnStateLine.h"

class ActionDispatcher;
class ActionPoster;
class ActionSender;
class Control;
struct RemoteSession;
struct TurnFileReading;

// The termination bids that travel in turn files (victory levels 0 to 4, kNoBid for none).
struct PbemBids {
  int own = TurnStateLine::kNoBid;
  int opponent = TurnStateLine::kNoBid;
};

// What reading a turn file came to.
enum class PbemReadOutcome {
  Refused,       // the file was refused, changing nothing, or its working game state could not
                 // be taken over
  TakenOver,     // the turn goes on here
  ReplayChosen,  // the player watches the replay of the working log, then ContinuePbemTurn(true, false)
  NotTakenOver,  // the player cancelled the replay question: nothing was taken, and he was told
};

struct PbemReadResult {
  PbemReadOutcome outcome = PbemReadOutcome::Refused;
  TurnFileProblem problem;  // why the file was refused or the turn could not be taken over
};

// Play by e-mail and two-player hot seat: writes the game as a turn file, reads turn files,
// and takes a read turn over, with the action log of the turn ("Saves/pbemail.yyy") and the
// game state of the last file read ("Saves/pbemail.xxx") in the game home. The window's
// remote-play layer calls it from its file reader and writer and its replay; the questions,
// messages and the frame's steps go through the hooks.
class PbemTurnFlow {
public:
  PbemTurnFlow(Control& game, RemoteSession& session, ActionSender& sender, ActionPoster& poster, PbemTurnHooks& hooks,
               const std::filesystem::path& gameHome, std::string_view fixedKey);

  // Starts e-mail play or hot seat with a fresh log, playing side 0; false, with nothing
  // changed, when the log cannot be created (remote_text::kLogOpenError).
  bool StartMode(ModemMode mode);
  // A new scenario is opened: no side keys, no header flags of a file read before, not
  // completed, and a fresh log in e-mail play and hot seat; false when the log cannot be
  // created.
  bool ResetPbemLog();
  // The mode is left: the log is closed; false when it could not be flushed.
  bool CloseLog();

  // Turn files of this game are scrambled: e-mail play, the option or a file read so, and
  // no campaign battle.
  bool IsEncrypted() const;
  // Plain saves are refused: encrypted, and the option or a file read so.
  bool IsSaveDisabled() const;
  bool HasSideKey(int side) const { return sideKeys_[side].has_value(); }
  PbemBids& Bids() { return bids_; }

  // Writes the game as a turn file: the state line, the game state and the turn's log. The
  // local side's key is asked for first when the file is encrypted and the side has none.
  // Nothing at all is written when the file cannot be composed. The turn is not handed
  // over yet: that waits for TurnFileWritten.
  std::optional<TurnFileProblem> WritePbemSections(std::ostream& out);
  // The caller has put the file written last in its place: in e-mail play the player is
  // told that the game ended or that the file is ready to send, and when the turn has
  // passed the log is closed. A write that failed never gets here, so the player may save
  // again with the log open.
  void TurnFileWritten();
  // Reads a turn file. It is checked whole first: its sections, its side key, and that its
  // game state reads; a refused file changes nothing. A hand-over offers the replay of the
  // turn before anything is taken; an e-mail player who cancels that question keeps his
  // game as it was. A taken file becomes the working files, reseeds the general draws, and
  // is taken over or replayed.
  PbemReadResult ReadPbemSections(std::istream& in);
  // Takes the working game state into the game: the same player goes on appending to the
  // log, or a new turn starts with a fresh log that begins with the whole game and the
  // phase advances. A game state that does not read is a problem and changes nothing.
  std::optional<TurnFileProblem> ContinuePbemTurn(bool newTurn, bool resetView);
  // Headless replay of the working log: every record at once, up to its end or the first
  // record that fails (or the log's end inside a record), which is shown as
  // remote_text::kReplayReadError with the reason. The log is deleted
  // afterwards; the caller then takes the new turn over (ContinuePbemTurn(true, false)).
  ReplayStep ReplayWorkingLog(ActionDispatcher& dispatcher);

  const std::filesystem::path& GameStatePath() const { return gameStatePath_; }
  const std::filesystem::path& LogPath() const { return log_.Path(); }

private:
  bool HasTurn() const;
  // A side's new key, typed twice; nullopt when the player gives none.
  std::optional<std::string> AskNewSideKey(int side);
  // Checks the reading's side key and game state, changing nothing.
  std::optional<TurnFileProblem> CheckTurnFile(const TurnFileReading& reading);
  std::optional<TurnFileProblem> TakeTurnFile(const TurnFileReading& reading);
  // Hot seat calls the player of the side that opens the file; a hand-over then asks whether
  // he watches the replay of the turn before (nullopt when there is no hand-over).
  std::optional<ReplayAnswer> AskForReplay(const TurnStateLine& state);
  // Takes the working files over as the answer chose.
  PbemReadResult TakeOver(std::optional<ReplayAnswer> answer);
  PbemReadResult AfterTakeOver(std::optional<TurnFileProblem> problem) const;
  std::optional<TurnFileProblem> StartNewTurn(bool resetView);
  void ShowWriteMessages();

  Control& game_;
  RemoteSession& session_;
  ActionPoster& poster_;
  PbemTurnHooks& hooks_;
  std::string fixedKey_;
  std::filesystem::path gameHome_;
  std::filesystem::path gameStatePath_;
  PbemLogFile log_;
  std::array<std::optional<SideKeyHash>, 2> sideKeys_;
  PbemBids bids_;
  bool encryptedHeaderSeen_ = false;
  bool saveDisabledHeaderSeen_ = false;
  // A turn file has been composed and not yet reported as written.
  bool writePending_ = false;
};
