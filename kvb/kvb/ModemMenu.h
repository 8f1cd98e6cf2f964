#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "common/addons/CharString.h"
#include "common/xmfc/WaitCursor.h"
#include "kvb/kvb/FrameTimer.h"
#include "kvb/kvb/OptionsMenu.h"
#include "kvb/kvb/remote/RecordingFile.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/remote/ActionPoster.h"
#include "kvb/src/remote/ActionSender.h"
#include "kvb/src/remote/ModemMode.h"
#include "kvb/src/remote/PlayerRoster.h"
#include "kvb/src/remote/RemoteSession.h"
#include "kvb/src/remote/net/DirectPlayPeer.h"

class ActionDispatcher;
class CommDialog;
class FramePbemHooks;
class FrameRemoteView;
class Item;
class LogReplay;
class MultiDialog;
class NoticeBoxes;
class PbemTurnFlow;
class ReportDialog;
class SessionNoticeSink;
class UiThreadPeerSink;
class wxKeyEvent;
class wxUpdateUIEvent;
struct MapUnit;
struct PhaseReportLists;
struct PbemBids;
struct SideVictoryLevel;

// The layer of remote play: the Modes menu, the game actions sent to the other player or
// written to the action log, recording a battle and playing a record back. It owns the
// remote-play state (RemoteSession), the player lists, the sender and the dispatcher of
// game-action messages; the frame shows what they do through FrameRemoteView.
//
// Its work is spread over files by topic: the state, its predicates and the game actions
// (ModemMenu.cpp), the Modes menu and the switching of modes (ModemMenuModes.cpp), the
// replays and the recording (ModemMenuReplay.cpp), the multi-player and chat windows with the
// assignments (ModemMenuPlayers.cpp), the termination bids (ModemMenuBids.cpp).
class ModemMenu : public OptionsMenu {
public:
  // The frame's timer that paces the steps of a replay.
  static constexpr int kReplayTimer = 5;

  ModemMenu(bool campaign, int campaignSide);
  ~ModemMenu() override;

  ModemMode Mode() const { return session_.mode; }
  bool IsNetworkMode() const { return session_.IsNetworkMode(); }
  // This computer keeps the battle file (all modes but the network caller).
  bool OwnsBattleFile() const { return Mode() != ModemMode::NetworkCaller; }
  bool NoSpecialMode() const { return session_.NoSpecialMode(); }
  bool IsPbemOrHotSeat() const { return session_.IsPbemOrHotSeat(); }
  // A replay (a record, or the opponent's turn) is being played back.
  bool IsReplaying() const { return session_.replaying; }
  bool IsReplayPaused() const { return replayPaused_; }
  // The local player may give orders now; the answer is also the game's local-control flag.
  bool HasLocalControl() override;
  // The remote-play state and the sender of its messages, for the layers above and the
  // window tests.
  RemoteSession& Session() { return session_; }
  ActionSender& Sender() { return sender_; }
  // Local control, and no network session or the local player commands the local side.
  bool IsSideCommander();
  // The side is played at this computer.
  bool IsLocalSide(int side) const;
  int LocalSide() const { return session_.localSide; }
  void SetLocalSide(int side);
  // This computer plays the computer opponent's part of a play-by-e-mail turn.
  bool IsPbemAITurn() const;
  // Plain saves are refused in this e-mail game.
  bool IsPbemSaveDisabled() const;
  // The other side's encryption key has arrived.
  virtual void EncryptionKeyReceived();
  // The local player's e-mail turn is handed over.
  bool IsPbemCompleted() const { return session_.pbemCompleted; }

  // The battle file's sections in e-mail play and hot seat: the turn file. The writer reports
  // its own problems to the player and returns false on one. The reader answers BadData with
  // why it refused the file, for the caller's read error, or RefusedAndTold when the player
  // gave the file up and has been told; either way the game is as it was.
  bool WritePbemSections(std::ostream& out);
  DocumentRead ReadPbemSections(std::istream& in, std::string& refusal);
  // A scenario opened in hot seat: the phasing side's player is called to the computer and
  // plays without fog of war, the other side with it.
  void StartHotSeatGame();
  // Takes the working game state into the game (see PbemTurnFlow); a problem is reported.
  bool ContinuePbemTurn(bool newTurn, bool resetView);

  // The units at the positions of the hex belong to this computer's player.
  bool IsCommandingUnits(std::span<const int> positions, int x, int y) const;
  // The local player commands a unit of the stack at (x, y) (see CommandsAnyUnit).
  bool IsCommandingHex(int x, int y) const;
  // The unit belongs to this computer's player.
  bool IsLocalPlayersUnit(const MapUnit& unit) const;

  // The game actions, sent to the other computer or written to the action log; nothing
  // without a special mode.
  void PostUnitOrder(int x, int y);
  void PostHexUnits(int x, int y);
  void PostHexUnitsWithSpotting(int x, int y);
  void PostHexListAndRemovals(std::span<const HexCoor> hexes);
  void PostMove(int fromX, int fromY, int toX, int toY);
  // The firing unit is the one at the 1-based stack position of the firing hex.
  void PostFire(int position, int x, int y, int targetX, int targetY);
  void PostReport(const CharString& report, int x, int y);
  void PostRemovedUnitsAndTotals();
  void PostHexControl(int x, int y);
  void PostMelee(int x, int y);
  void PostReinforcementPlaced(int position, int x, int y);
  void SendEndPhase();
  void SendGameState();
  // The scenario just opened: the whole game, its releases and its changed hexes.
  void SendOpenedScenario(const PhaseReportLists& lists);
  // Starts the phase the game has just stepped to (Control::NextPhase) and sends its results,
  // see StartPhaseAndPost; returns the text the new phasing side is shown.
  CharString StartNewPhase(PhaseReportLists& lists);

  // The control icon, after every change of mode, side, phase or players.
  void RefreshRemoteState();

  // ---- Modes (ModemMenuModes.cpp) ----
  // Leaves the current mode before another starts; false when the player kept the game.
  bool EndSpecialMode();
  // The mode becomes none; the action log or the record is closed.
  void StopSpecialMode();
  // Play by e-mail with a new action log.
  void StartPbemLog();
  // Two-player hot seat with a new action log.
  void StartHotSeat();
  // A new scenario: the turn is not handed over and the e-mail log starts again.
  void ResetPbemLog();
  bool CanClose() override;

  // ---- Network play (ModemMenuNetwork.cpp) ----
  // The frame's timer of the turn timer: the last minute's warning, then the phase's end.
  static constexpr int kTurnTimer = 6;
  // "Direct-Play Host" and "Direct-Play Caller": each leaves its own mode, or starts a
  // network session from the player's answers.
  void OnDirectPlayHost();
  void OnDirectPlayCaller();
  // The side's list is not empty and its first player is this computer's, or this computer
  // holds the side (HoldsVacatedSide).
  bool IsCommanderOf(int side) const;
  // This computer hosts the session and plays the side, whose last player left it.
  bool HoldsVacatedSide(int side) const;
  // A player who is not the Commander has ended the phase: marked ready and told to all.
  void SendPlayerReady();
  void OnTurnTimerExpired();

  // ---- Replays (ModemMenuReplay.cpp) ----
  // Plays the record back; with openView the game shows both sides without fog of war.
  // False, with the player told, when the record cannot be opened.
  bool StartReplay(const std::filesystem::path& path, bool openView);
  void ScheduleReplayStep(int pause);
  void ReplayReadError(const std::string& reason);
  // The replay's speeds and pause, with the commands that pace the computer opponent.
  void SetReplayPauses(int move, int fire, int melee);
  // The speed of the command (kReplaySpeeds).
  void SetReplaySpeed(int command);
  void ToggleReplayPause();
  // Escape: the replay stops where it is.
  void StopReplay();
  // "Restart Replay": the next record at once.
  void RestartReplay();

  // ---- Players, chat and assignments (ModemMenuPlayers.cpp) ----
  // The session's players; the window tests fill them as the messages would.
  PlayerRoster& Players() { return players_; }
  // The multi-player window, made on its first showing.
  void ShowPlayersWindow();
  MultiDialog* PlayersWindow() const { return multiDialog_; }
  // The player lines and icons follow the player lists again.
  void RefreshPlayersWindow();
  void EnableCommanderButtons(bool enable);
  void EnableHostButtons(bool enable);
  // The chat window, made on its first showing, with the line added.
  void AppendChatLine(const std::string& line);
  CommDialog* ChatWindow() const { return commDialog_; }
  // The modeless window the other players' reports are read in, made with the frame.
  ReportDialog* ReportWindow() const { return reportWindow_; }
  void ShowInReportWindow(const std::string& text);
  // A notice of network play the player confirms in a box, shown after the session's notice
  // being handled; the notices of one caption share a box.
  void ShowNotice(const std::string& text, const std::string& caption);
  // The chat window's line to the other players ('c').
  void SendChat(const std::string& line, bool sideOnly);
  // The map marks the local player's organisations and those of the other players of the
  // local side.
  void ShowAssignmentsOnMap();
  // Marks them again when the map shows them.
  void RefreshAssignmentsOnMap();

  // ---- Termination bids (ModemMenuBids.cpp) ----
  SideVictoryLevel CurrentVictoryLevel() const;
  // The own bid and the opponent's, which travel in the turn files.
  PbemBids& TerminationBids();
  // The battle ends at the opponent's bid, made from the side's point of view: it is saved
  // at its last phase; a campaign battle's window closes.
  void EndGameByBid(int side);

protected:
  void GetStatusText(CharString& text) override;
  bool GameOpened() override;
  void OrderOfBattleReplaced() override;
  bool EndPhase(bool decidedHere) override;
  void OnTimer(int timerId) override;
  void CreateChildDialogs() override;
  // A recording in progress is saved before the window goes.
  void DestroyChildDialogs() override;
  // A turn file in its place hands the turn over; a recording is saved with the battle.
  void DocumentWritten() override;

private:
  friend class FrameRemoteView;

  void ReportSendFailure();

  // ---- Modes (ModemMenuModes.cpp) ----
  void BindModeCommands();
  void OnUpdateModeCommand(wxUpdateUIEvent& event);
  // The refusal of commands 1003 to 1005 in a campaign battle or during a replay; true
  // when refused.
  bool SpecialModeRefused();
  void OnLoggedModeCommand(ModemMode mode);
  void OnRecordBattle();
  void OnResync();
  void OnPlaceTerminationBid();
  void OnRespondToBid();
  // E-mail play or hot seat with a new action log, the first side at this computer.
  void StartLoggedMode(ModemMode mode);
  // The open game as the log's first record.
  void LogOpenGame();
  void ReportTurnProblem(const std::string& problem);
  // Leaves the own mode (e-mail, hot seat) when the player lets the game go.
  void LeaveOwnMode();

  // ---- Players, chat and assignments (ModemMenuPlayers.cpp) ----
  void BindPlayerCommands();
  void OnMultiPlayerDialog();
  void OnCommunicationDialog();
  void OnShowOrganisation(const Item* organisation);
  void OnAssign();
  void OnDeassign();
  void OnPromote();
  void OnSwitchSide();
  // The player's assignments to every other player ('t').
  void SendOrgAssignments(int side, std::uint32_t playerId);
  void CommanderChanged();
  void DestroyPlayerWindows();
  // ---- Network play (ModemMenuNetwork.cpp) ----
  void BindNetworkCommands();
  // The common refusals, and the own mode left; true when the command has nothing more to do.
  bool NetworkCommandDone(ModemMode mode);
  // The start-up file waits for the caller's encryption key (FileMenu).
  virtual bool StartupKeyPending() const { return false; }
  // A session made, set up and hosted or joined by the step; null, with the failure shown,
  // when it could not be.
  std::unique_ptr<DirectPlayPeer> OpenSession(const std::string& password,
                                              const std::function<const char*(DirectPlayPeer&)>& establish);
  void StartNetworkMode(std::unique_ptr<DirectPlayPeer> peer, ModemMode mode, const std::string& name);
  void CloseSession();
  // Sends the network battle files' key ('k') to every other player.
  void SendEncryptionKey(const std::string& key);
  // Both lists empty; the host enters itself as its side's Commander.
  void ResetPlayers(const std::string& name);
  void OnPeerEvent(PeerEvent event);
  void ShowMultiPlayerNotice(const std::string& text);
  void OnRemoteMessage();
  void OnPlayerJoined();
  void OnHostMigrated();
  void OnPlayerLeft();
  // The host takes a side its last player left, and tells its player so once.
  void TakeVacatedSide();
  void ShowVacatedSide(int side);
  bool OnlyLocalPlayersRemain() const;
  void OnSetTurnTimer();
  void OnNewEncryptionKey();
  void ArmTurnTimer();

  // ---- Replays and recording (ModemMenuReplay.cpp) ----
  void BindReplayCommands();
  void OnReplayCommand();
  void OnReplayKey(wxKeyEvent& event);
  void ReplayStep();
  void EndReplay();
  void CloseReplay();
  void ArmReplayTimer(int milliseconds);
  bool StartRecording();
  void StopRecording();
  void SaveRecording();

  RemoteSession session_;
  PlayerRoster players_;
  ActionSender sender_{session_};
  ActionPoster poster_;
  std::unique_ptr<FrameRemoteView> view_;
  std::unique_ptr<ActionDispatcher> dispatcher_;
  std::unique_ptr<FramePbemHooks> pbemHooks_;
  std::unique_ptr<PbemTurnFlow> pbem_;
  std::unique_ptr<RecordingFile> recording_;
  std::unique_ptr<LogReplay> replay_;
  FrameTimer replayTimer_;
  std::optional<WaitCursor> replayCursor_;
  int lastReplayPeriod_ = 0;
  bool replayPaused_ = false;
  MultiDialog* multiDialog_ = nullptr;
  CommDialog* commDialog_ = nullptr;
  ReportDialog* reportWindow_ = nullptr;
  // The network session; the sink that brings the sessions' notices to this window, and the
  // sinks that stamp them, of the session and of one still opening. A session goes before its
  // sink.
  std::unique_ptr<UiThreadPeerSink> peerSink_;
  std::unique_ptr<NoticeBoxes> noticeBoxes_;
  std::unique_ptr<SessionNoticeSink> openingSink_;
  std::unique_ptr<SessionNoticeSink> sessionSink_;
  std::unique_ptr<DirectPlayPeer> peer_;
  // The player has been told that this computer holds the vacated side.
  bool vacatedSideTold_ = false;
  FrameTimer turnTimer_;
};
