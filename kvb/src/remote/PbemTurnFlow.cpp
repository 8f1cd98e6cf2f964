#include "kvb/src/remote/PbemTurnFlow.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/remote/ActionPoster.h"
#include "kvb/src/remote/BoundedRead.h"
#include "kvb/src/remote/PbemWorkingFiles.h"
#include "kvb/src/remote/RemoteSession.h"
#include "kvb/src/remote/RemoteTexts.h"
#include "kvb/src/remote/TurnFileReader.h"
#include "kvb/src/remote/TurnFileWriter.h"
#include "kvb/src/remote/TurnGameState.h"

namespace {

// A working file's whole text, bounded as turn files are; nullopt when it cannot be read.
std::optional<std::string> ReadWorkingFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return ReadAtMost(in, kMaxTurnFileSize);
}

// Why a side's key refused the file, and how to try again.
std::string SideKeyRefusal(int side, std::string_view why) {
  return TextWithName(why, SideName(side)) + "; your game is as it was: open the file again and type the " +
         SideName(side) + " key";
}

TurnFileProblem WorkingFileProblem(const std::filesystem::path& path, std::string_view reason) {
  return {0, path.string() + ": " + std::string(reason)};
}

}  // namespace

PbemTurnFlow::PbemTurnFlow(Control& game, RemoteSession& session, ActionSender& sender, ActionPoster& poster,
                           PbemTurnHooks& hooks, const std::filesystem::path& gameHome, std::string_view fixedKey)
    : game_(game),
      session_(session),
      poster_(poster),
      hooks_(hooks),
      fixedKey_(fixedKey),
      gameHome_(gameHome),
      gameStatePath_(PbemGameStatePath(gameHome)),
      log_(PbemActionLogPath(gameHome), sender) {}

bool PbemTurnFlow::StartMode(ModemMode mode) {
  if (!log_.Create()) return false;
  session_.mode = mode;
  session_.localSide = 0;
  session_.sameSide = false;
  return true;
}

bool PbemTurnFlow::ResetPbemLog() {
  sideKeys_ = {};
  // The last turn file's header belonged to the game before: the options decide again.
  encryptedHeaderSeen_ = false;
  saveDisabledHeaderSeen_ = false;
  session_.pbemCompleted = false;
  return !session_.IsPbemOrHotSeat() || log_.Create();
}

bool PbemTurnFlow::CloseLog() { return log_.Close(); }

bool PbemTurnFlow::IsEncrypted() const {
  const PbemOptions options = hooks_.Options();
  return session_.mode == ModemMode::PlayByEmail && (options.encrypt || encryptedHeaderSeen_) && !options.campaign;
}

bool PbemTurnFlow::IsSaveDisabled() const {
  return IsEncrypted() && (hooks_.Options().noSave || saveDisabledHeaderSeen_);
}

bool PbemTurnFlow::HasTurn() const { return HasLocalControl(session_, game_) || IsPbemAITurn(session_, game_); }

// ---- Writing ----

std::optional<TurnFileProblem> PbemTurnFlow::WritePbemSections(std::ostream& out) {
  writePending_ = false;
  TurnFile file;
  const int side = session_.localSide;
  if (IsEncrypted()) {
    file.header = IsSaveDisabled() ? TurnFileHeader::EncryptedNoSave : TurnFileHeader::Encrypted;
    if (!sideKeys_[side]) {
      if (const std::optional<std::string> key = AskNewSideKey(side)) {
        sideKeys_[side] = SideKeyHash::Make(*key);
        if (!sideKeys_[side]) return TurnFileProblem{0, "no random salt could be drawn for the side key"};
      }
    }
    file.sideKeys = sideKeys_;
  }
  file.state = TurnStateLine::ForWriter(!HasTurn(), side, bids_.own, bids_.opponent);
  std::ostringstream battle;
  if (!game_.WriteBattle(battle)) return TurnFileProblem{0, "the game state could not be written"};
  file.gameState = battle.str();
  // The log is closed while it is read, so that everything sent so far is in the file.
  log_.Close();
  const std::optional<std::string> actionLog = ReadWorkingFile(log_.Path());
  if (!actionLog) return WorkingFileProblem(log_.Path(), "the action log cannot be read");
  file.actionLog = *actionLog;
  const std::optional<TurnFileProblem> problem = TurnFileWriter(fixedKey_).Write(out, file);
  log_.Reopen();
  writePending_ = !problem;
  return problem;
}

// Typed twice until both agree; Cancel at either box leaves the side without a key, as an
// empty key does.
std::optional<std::string> PbemTurnFlow::AskNewSideKey(int side) {
  for (;;) {
    const std::optional<std::string> key = hooks_.AskSideKey(side, SideKeyPrompt::Key);
    if (!key || key->empty()) return std::nullopt;
    const std::optional<std::string> again = hooks_.AskSideKey(side, SideKeyPrompt::KeyAgain);
    if (!again) return std::nullopt;
    if (*again == *key) return key;
    hooks_.ShowMessage(remote_text::kSideKeysDiffer, remote_text::kPbemCaption, MessageIcon::Warning);
  }
}

void PbemTurnFlow::TurnFileWritten() {
  if (!writePending_) return;
  writePending_ = false;
  ShowWriteMessages();
}

void PbemTurnFlow::ShowWriteMessages() {
  if (session_.mode != ModemMode::PlayByEmail) return;
  if (session_.pbemCompleted && session_.localSide != game_.turnState.side) {
    hooks_.ShowMessage(remote_text::kPbemGameEnded, remote_text::kPbemCaption, MessageIcon::Information);
    return;
  }
  if (HasTurn()) return;
  // The turn has passed to the opponent: nothing more is logged here.
  log_.Close();
  if (hooks_.Options().campaign) {
    hooks_.CampaignMailReady();
  } else {
    hooks_.ShowMessage(remote_text::kPbemReadyToSend, remote_text::kPbemCaption, MessageIcon::Information);
  }
}

// ---- Reading ----

PbemReadResult PbemTurnFlow::ReadPbemSections(std::istream& in) {
  const TurnFileReadResult read = TurnFileReader(fixedKey_).Read(in);
  if (!read.reading) return {PbemReadOutcome::Refused, read.problem};
  const TurnFileReading& reading = *read.reading;
  if (std::optional<TurnFileProblem> problem = CheckTurnFile(reading)) return {PbemReadOutcome::Refused, *problem};
  const std::optional<ReplayAnswer> answer = AskForReplay(reading.file.state);
  // Hot seat takes the turn over all the same: nobody else would.
  if (answer == ReplayAnswer::Cancel && session_.mode != ModemMode::HotSeat) {
    if (hooks_.Options().campaign) {
      hooks_.CloseCampaignBattle();
    } else {
      hooks_.ShowMessage(remote_text::kTurnNotTakenOver, remote_text::kPbemCaption, MessageIcon::Information);
    }
    return {PbemReadOutcome::NotTakenOver, {}};
  }
  if (std::optional<TurnFileProblem> problem = TakeTurnFile(reading)) return {PbemReadOutcome::Refused, *problem};
  return TakeOver(answer);
}

// The key is checked whenever the file holds one for the side that opens it, whatever the
// mode: opening an encrypted file in hot seat must not pass the other player's key by.
std::optional<TurnFileProblem> PbemTurnFlow::CheckTurnFile(const TurnFileReading& reading) {
  const TurnFile& file = reading.file;
  const int side = file.state.side;
  if (file.IsEncrypted() && file.sideKeys[side]) {
    const std::optional<std::string> key = hooks_.AskSideKey(side, SideKeyPrompt::Key);
    if (!key) return TurnFileProblem{0, SideKeyRefusal(side, "no %s key was given")};
    if (!file.sideKeys[side]->Matches(*key)) {
      return TurnFileProblem{0, SideKeyRefusal(side, "the %s key typed is not the one the file was written with")};
    }
  }
  // The game state is read into a game of its own, so that a file whose game does not read
  // is refused before its log is replayed or anything else is taken from it.
  const auto trial = std::make_unique<Control>();
  return ReadTurnGameState(*trial, reading);
}

std::optional<TurnFileProblem> PbemTurnFlow::TakeTurnFile(const TurnFileReading& reading) {
  const TurnFile& file = reading.file;
  const bool logWasOpen = log_.IsOpen();
  log_.Close();
  if (std::optional<TurnFileProblem> problem = StorePbemWorkingFiles(gameHome_, file)) {
    // The game goes on as it was, its actions logged as before.
    if (logWasOpen) log_.Reopen();
    return problem;
  }
  hooks_.ReleaseShownGame();
  encryptedHeaderSeen_ = file.IsEncrypted();
  saveDisabledHeaderSeen_ = file.header == TurnFileHeader::EncryptedNoSave;
  sideKeys_ = file.sideKeys;
  bids_ = {file.state.ownBid, file.state.opponentBid};
  session_.localSide = file.state.side;
  session_.pbemCompleted = false;
  // Opening the same file again gives the same draws.
  ReseedRandom(reading.drawSeed, Draw::General);
  return std::nullopt;
}

std::optional<ReplayAnswer> PbemTurnFlow::AskForReplay(const TurnStateLine& state) {
  if (session_.mode == ModemMode::HotSeat) {
    hooks_.AnnounceHotSeatPlayer(state.side, TextWithName(remote_text::kReadyForPlayer, SideName(state.side)),
                                 remote_text::kHotSeatCaption);
  }
  if (!state.handOver) return std::nullopt;
  return hooks_.AskReplay(TextWithName(remote_text::kReplayQuestion, SideName(OtherSide(state.side))));
}

PbemReadResult PbemTurnFlow::TakeOver(std::optional<ReplayAnswer> answer) {
  if (!answer) return AfterTakeOver(ContinuePbemTurn(false, false));
  if (*answer == ReplayAnswer::Yes) return {PbemReadOutcome::ReplayChosen, {}};
  if (*answer == ReplayAnswer::No) hooks_.StartAudio();
  return AfterTakeOver(ContinuePbemTurn(true, true));
}

PbemReadResult PbemTurnFlow::AfterTakeOver(std::optional<TurnFileProblem> problem) const {
  if (problem) return {PbemReadOutcome::Refused, *problem};
  return {PbemReadOutcome::TakenOver, {}};
}

// ---- Taking over ----

std::optional<TurnFileProblem> PbemTurnFlow::ContinuePbemTurn(bool newTurn, bool resetView) {
  if (bids_.opponent != TurnStateLine::kNoBid) {
    hooks_.ShowMessage(remote_text::kOpponentBidPlaced, remote_text::kPbemCaption, MessageIcon::Warning);
  }
  const std::optional<std::string> battle = ReadWorkingFile(gameStatePath_);
  if (!battle) return WorkingFileProblem(gameStatePath_, "the game state cannot be read");
  std::istringstream in(*battle);
  CharString errorText;
  if (!game_.ReadBattle(in, errorText, true)) return WorkingFileProblem(gameStatePath_, errorText.str());
  if (newTurn) return StartNewTurn(resetView);
  if (!log_.Reopen()) return WorkingFileProblem(log_.Path(), "the action log cannot be opened");
  hooks_.GameOpened();
  return std::nullopt;
}

std::optional<TurnFileProblem> PbemTurnFlow::StartNewTurn(bool resetView) {
  if (!log_.Create()) return TurnFileProblem{0, std::string(remote_text::kLogOpenError)};
  const bool fogOfWar[2] = {game_.IsAutomaticWithFow(0), game_.IsAutomaticWithFow(1)};
  game_.SetFogOfWar(0, fogOfWar[1]);
  game_.SetFogOfWar(1, fogOfWar[0]);
  session_.pbemCompleted = false;
  // The opponent's replay of this turn starts from the game as it stands now.
  poster_.SendGameState();
  hooks_.ShowTakenOverTurn(resetView);
  hooks_.AdvancePhase();
  if (session_.mode == ModemMode::PlayByEmail && session_.localSide != game_.turnState.side) {
    session_.pbemCompleted = true;
  }
  return std::nullopt;
}

ReplayStep PbemTurnFlow::ReplayWorkingLog(ActionDispatcher& dispatcher) {
  ReplayStep last{ReplayStepStatus::Failed, 0, log_.Path().string() + ": the log cannot be opened"};
  {
    LogReplay replay(dispatcher, session_, game_);
    if (replay.Open(log_.Path())) last = replay.RunToEnd();
  }
  if (last.status == ReplayStepStatus::Failed) {
    hooks_.ShowMessage(std::string(remote_text::kReplayReadError) + ": " + last.reason,
                       remote_text::kReplayErrorCaption, MessageIcon::Error);
  }
  std::error_code ignored;
  std::filesystem::remove(log_.Path(), ignored);
  return last;
}
