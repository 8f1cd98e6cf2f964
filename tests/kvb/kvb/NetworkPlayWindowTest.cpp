// Network play in the window against a session of the test's own: hosting and joining from
// the dialogs, the session's notices brought from another thread, the failures, the turn
// timer's warning and phase end, a player's phase end that is not the Commander's, and the
// host's enciphered battle files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/LaunchOptions.h"
#include "kvb/kvb/ai/LeaderDialog.h"
#include "kvb/kvb/ai/SideModes.h"
#include "kvb/kvb/files/NewScenarioDialogs.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/phase/PhaseDialog.h"
#include "kvb/kvb/remote/CommDialog.h"
#include "kvb/kvb/remote/IPAddressDialog.h"
#include "kvb/kvb/remote/KeyDialog.h"
#include "kvb/kvb/remote/MultiDialog.h"
#include "kvb/kvb/remote/ModemTexts.h"
#include "kvb/kvb/remote/NoticeBoxes.h"
#include "kvb/kvb/remote/PeerFactory.h"
#include "kvb/kvb/remote/PlayerDialog.h"
#include "kvb/kvb/remote/PlayerList.h"
#include "kvb/kvb/remote/TimerDialog.h"
#include "kvb/kvb/reports/ReportDialog.h"
#include "kvb/kvb/status/MapStatus.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/remote/ControlIcon.h"
#include "kvb/src/remote/GameActions.h"
#include "kvb/src/remote/NetworkBattleSection.h"
#include "kvb/src/remote/PlayerActions.h"
#include "kvb/src/remote/RemoteTexts.h"
#include "common/platform/MessageSink.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"
#include "tests/kvb/kvb/remote/NoticeLines.h"
#include "tests/kvb/kvb/remote/PhasingSidePlay.h"

namespace {

constexpr std::uint32_t kLocalId = 1;
constexpr std::uint32_t kOtherId = 7;

// What the window did with its session, and what the test gives it to receive.
struct SessionScript {
  bool initializeFails = false;
  bool establishFails = false;
  PeerSettings settings;
  std::string name;
  std::string hosted;
  std::string searched;
  bool connected = false;
  std::vector<std::pair<std::uint32_t, std::string>> sent;
  std::deque<ReceivedMessage> messages;
  std::deque<PeerPlayer> players;
  PeerEventSink* sink = nullptr;
  bool closed = false;
  // Sessions that exist at once, and the most there ever were.
  int alive = 0;
  int mostAlive = 0;
  // The session made this computer its host: by hosting, or by a migration the test scripts.
  bool isHost = false;
  // A notice the session makes as it closes, still on its way to the window afterwards.
  std::optional<PeerEvent> noticeAtClose;

  // The sent messages that start with the opcode, to whom they went.
  std::vector<std::pair<std::uint32_t, std::string>> Sent(char opcode) const {
    std::vector<std::pair<std::uint32_t, std::string>> found;
    for (const auto& each : sent) {
      if (!each.second.empty() && each.second.front() == opcode) found.push_back(each);
    }
    return found;
  }

  // The notice comes from a thread of its own, as the session's do.
  void NotifyFromSessionThread(PeerEvent event) {
    std::thread([this, event] { sink->Notify(event); }).join();
  }
  void Receive(std::uint32_t from, std::string text) {
    messages.push_back({from, std::move(text)});
    NotifyFromSessionThread(PeerEvent::MessageReceived);
  }
};

class ScriptedPeer : public DirectPlayPeer {
public:
  ScriptedPeer(SessionScript& script, PeerEventSink& sink) : script_(script), sink_(sink) {
    script_.mostAlive = std::max(script_.mostAlive, ++script_.alive);
  }
  ~ScriptedPeer() override {
    script_.closed = true;
    --script_.alive;
    if (const std::optional<PeerEvent> notice = std::exchange(script_.noticeAtClose, std::nullopt)) {
      std::thread([this, notice] { sink_.Notify(*notice); }).join();
    }
  }

  bool Initialize() override { return !script_.initializeFails; }
  bool SetPlayerName(std::string_view name) override {
    script_.name = name;
    return true;
  }
  bool Host(std::string_view sessionName) override {
    script_.hosted = sessionName;
    script_.isHost = true;
    return !script_.establishFails;
  }
  bool EnumerateHosts(std::string_view hostName) override {
    script_.searched = hostName;
    return true;
  }
  bool Connect() override {
    script_.connected = !script_.establishFails;
    return script_.connected;
  }
  bool SendTo(std::uint32_t playerId, std::string_view text) override {
    script_.sent.emplace_back(playerId, std::string(text));
    return true;
  }
  std::optional<ReceivedMessage> PopMessage() override { return Pop(script_.messages); }
  std::optional<PeerPlayer> PopPlayer() override { return Pop(script_.players); }
  std::uint32_t LocalPlayerId() const override { return kLocalId; }
  bool IsHost() const override { return script_.isHost; }
  std::uint32_t HostPlayerId() const override { return script_.isHost ? kLocalId : kOtherId; }
  std::uint16_t BoundPort() const override { return 0; }
  std::string LastError() const override { return "scripted failure"; }
  // No reason: the box shows the failure alone.
  std::string LastReason() const override { return {}; }

private:
  template <class T>
  static std::optional<T> Pop(std::deque<T>& queue) {
    if (queue.empty()) return std::nullopt;
    T item = std::move(queue.front());
    queue.pop_front();
    return item;
  }

  SessionScript& script_;
  PeerEventSink& sink_;
};

// Fills the player dialog as the player would and presses OK.
class PlayerAnswer : public DialogWatcher<PlayerDialog> {
public:
  PlayerAnswer(std::string name, std::string password, bool sameSide = false)
      : DialogWatcher<PlayerDialog>([=](PlayerDialog& dialog, int) {
          static_cast<wxTextCtrl*>(dialog.FindWindow(PlayerDialog::kNameField))->ChangeValue(name);
          static_cast<wxTextCtrl*>(dialog.FindWindow(PlayerDialog::kPasswordField))->ChangeValue(password);
          auto* box = static_cast<wxCheckBox*>(dialog.FindWindow(PlayerDialog::kSameSideBox));
          if (box->IsEnabled()) box->SetValue(sameSide);
          PressOk(dialog);
          return true;
        }) {}

  static void PressOk(wxDialog& dialog) {
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    dialog.ProcessWindowEvent(ok);
  }
};

// Message boxes that hold the event loop as the player's boxes do: each stays up until the
// test lets it close (or a few seconds pass). The first one, once up, runs the test's action.
class BlockingMessageSink : public MessageSink {
public:
  struct Box {
    std::string text;
    std::string caption;
    bool closedByTest = false;
  };

  BlockingMessageSink(wxWindow& parent, std::function<void()> whileFirstIsUp, std::function<bool()> mayClose)
      : parent_(parent),
        whileFirstIsUp_(std::move(whileFirstIsUp)),
        mayClose_(std::move(mayClose)),
        previous_(InstallMessageSink(this)) {}
  ~BlockingMessageSink() override { InstallMessageSink(previous_); }

  void Show(const std::string& text, const std::string& caption) override {
    boxes_.push_back({text, caption});
    const std::size_t index = boxes_.size() - 1;
    mostOpen_ = std::max(mostOpen_, ++open_);
    wxDialog box(&parent_, wxID_ANY, caption);
    new wxStaticText(&box, wxID_ANY, text, wxPoint(10, 10));
    box.SetClientSize(360, 200);
    wxTimer poll;
    int ticks = 0;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (ticks++ == 0) {
        SaveScreenPicture(box, "network-notice-box-" + std::to_string(index));
        if (whileFirstIsUp_) std::exchange(whileFirstIsUp_, nullptr)();
      }
      boxes_[index].closedByTest = mayClose_();
      if (boxes_[index].closedByTest || ticks > kMostTicks) {
        poll.Stop();
        box.EndModal(wxID_OK);
      }
    });
    poll.Start(10);
    box.ShowModal();
    --open_;
  }

  const std::vector<Box>& Boxes() const { return boxes_; }
  int MostOpenAtOnce() const { return mostOpen_; }

private:
  static constexpr int kMostTicks = 200;

  wxWindow& parent_;
  std::function<void()> whileFirstIsUp_;
  std::function<bool()> mayClose_;
  MessageSink* previous_;
  std::vector<Box> boxes_;
  int open_ = 0;
  int mostOpen_ = 0;
};

class NetworkPlayWindowTest : public MainWindowFixture {
protected:
  NetworkPlayWindowTest() {
    previousFactory_ = InstallPeerFactory([this](PeerEventSink& sink, PeerSettings settings) {
      script_.sink = &sink;
      script_.settings = std::move(settings);
      script_.closed = false;
      script_.isHost = false;
      return std::make_unique<ScriptedPeer>(script_, sink);
    });
  }
  ~NetworkPlayWindowTest() override { InstallPeerFactory(std::move(previousFactory_)); }

  // The demo with the battle's own saves off, so that a phase end writes no file.
  void Open(const char* scenario) {
    MainWindowFixture::Open(scenario);
    ASSERT_TRUE(SetOption("save", 0));
  }

  Control& Game() const { return frame_->Game(); }
  std::string StatusLine() const { return frame_->GetStatusBar()->GetStatusText(0).ToStdString(); }
  // The boxes that showed the text, alone or as a line among the notices of their caption.
  int ShownCount(std::string_view text) const { return CountShownNotices(messages_, text); }

  bool Shown(std::string_view text) const { return ShownCount(text) > 0; }
  bool ShownStarting(std::string_view text) const {
    return CountShownNotices(messages_, [text](std::string_view line) { return line.starts_with(text); }) > 0;
  }
  // The refusals the chat window tells, one a line.
  std::string Refusals() const {
    const CommDialog* chat = frame_->ChatWindow();
    std::string refusals;
    std::istringstream lines(chat ? chat->History() : std::string());
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with(modem_text::kRefusedCaption)) refusals += line + "\n";
    }
    return refusals;
  }

  void Host(const std::string& name = "Anna", const std::string& password = "") {
    const PlayerAnswer answer(name, password);
    SendCommand(kCmdNetworkHost);
  }

  void Call(bool sameSide) {
    const PlayerAnswer answer("Bob", "", sameSide);
    const DialogWatcher<IPAddressDialog> address([](IPAddressDialog& dialog, int) {
      static_cast<wxTextCtrl*>(dialog.FindWindow(IPAddressDialog::kAddressField))->ChangeValue("localhost");
      PlayerAnswer::PressOk(dialog);
      return true;
    });
    SendCommand(kCmdNetworkCaller);
  }

  // Joins on the side given; the host's records follow, the host's own first, and are
  // taken. A caller alone on its side is its Commander and sends its key.
  void JoinWithRecords(bool sameSide, const std::vector<std::pair<int, std::uint32_t>>& records) {
    Call(sameSide);
    ASSERT_EQ(frame_->Mode(), ModemMode::NetworkCaller);
    const ModalAnswerer<KeyDialog> key(wxID_OK, AnswerAt::FirstTick);
    for (const auto& [side, id] : records) {
      script_.Receive(kOtherId, PlayerInfoAction::Encode(side, id, id == kLocalId ? "Bob" : "Player"));
    }
    ASSERT_TRUE(PumpUntil([&] { return script_.messages.empty(); }));
    PumpMessages();
  }

  // This caller plays side 1 under fog of war (with another player of its side when asked);
  // the host, side 0's only player, leaves and this computer becomes host. The notice's
  // first line.
  std::string LeaveTheOtherSideUnderFog(bool otherPlayerRemains) {
    constexpr std::uint32_t kThirdId = 9;
    Open("Veldmark.scn");
    EXPECT_TRUE(SetOption("ask", 0));
    std::vector<std::pair<int, std::uint32_t>> records{{0, kOtherId}, {1, kLocalId}};
    if (otherPlayerRemains) records.emplace_back(1, kThirdId);
    JoinWithRecords(false, records);
    // As the host's game state sets it in network play with fog of war.
    Game().SetFogOfWar(0, true);
    frame_->View().RedrawView();
    const std::string told = TextWithName(modem_text::kSideVacated, SideName(0));
    script_.isHost = true;
    script_.players.push_back({kOtherId, "Anna"});
    script_.NotifyFromSessionThread(PeerEvent::PlayerLeft);
    script_.NotifyFromSessionThread(PeerEvent::HostMigrated);
    EXPECT_TRUE(PumpUntil([&] { return ShownStarting(told); }));
    PumpMessages();
    return told;
  }

  SessionScript script_;
  PeerFactory previousFactory_;
  // The phases' command and result reports are closed as the player's OK would.
  ModalAnswerer<ReportDialog> reports_;
};

// The host starts from the dialogs with its name and password, enters itself as its side's
// Commander, brings a joining caller up to date and enters it by its join request; the
// caller's leaving is told.
TEST_F(NetworkPlayWindowTest, TheHostStartsFromTheDialogsAndTakesACallerInAndOut) {
  Open("Veldmark.scn");
  Host("Anna", "open sesame");
  ASSERT_EQ(frame_->Mode(), ModemMode::NetworkHost);
  EXPECT_EQ(script_.name, "Anna");
  EXPECT_EQ(script_.hosted, modem_text::kSessionName);
  EXPECT_EQ(script_.settings.password, "open sesame");
  EXPECT_EQ(script_.settings.port, PeerSettings{}.port);
  EXPECT_EQ(frame_->LocalSide(), 0);
  EXPECT_TRUE(frame_->IsCommanderOf(0));
  EXPECT_EQ(frame_->StatusBar().ControlIconValue(),
            frame_->HasLocalControl() ? control_icon::kLocalControl : control_icon::kRemoteControl);

  script_.players.push_back({kOtherId, "Bob"});
  script_.NotifyFromSessionThread(PeerEvent::PlayerJoined);
  ASSERT_TRUE(PumpUntil([&] { return !script_.Sent('s').empty(); })) << "the newcomer gets the game";
  EXPECT_EQ(script_.Sent('s').front().first, kOtherId);
  EXPECT_EQ(script_.Sent('d').back(), std::pair(kOtherId, PlayerInfoAction::Encode(0, kLocalId, "Anna")));
  EXPECT_EQ(StatusLine(), "Player 'Bob' has joined the game");

  script_.Receive(kOtherId, JoinRequestAction::Encode(kOtherId, 1, "Bob"));
  ASSERT_TRUE(
      PumpUntil([&] { return script_.Sent('d').back().second == PlayerInfoAction::Encode(1, kOtherId, "Bob"); }));
  EXPECT_EQ(script_.Sent('d').back().first, 0U) << "every player hears of the newcomer";

  script_.players.push_back({kOtherId, "Bob"});
  script_.NotifyFromSessionThread(PeerEvent::PlayerLeft);
  ASSERT_TRUE(PumpUntil([&] { return Shown("Player 'Bob' has left the game"); }));
  EXPECT_FALSE(Shown(remote_text::kYouAreCommander)) << "the host was the Commander all along";

  // A notice whose queue is empty changes nothing.
  script_.NotifyFromSessionThread(PeerEvent::PlayerLeft);
  script_.NotifyFromSessionThread(PeerEvent::MessageReceived);
  PumpMessages();
  EXPECT_EQ(frame_->Mode(), ModemMode::NetworkHost);
}

// While the host's player reads a notice box, players keep coming and going: the session's
// notices are handled meanwhile, so that a newcomer gets the game and the player list at once,
// and the later departures wait in one box rather than one each, which keeps the newest ones.
TEST_F(NetworkPlayWindowTest, TheSessionGoesOnWhileANoticeBoxIsUp) {
  Open("Veldmark.scn");
  Host("Anna");
  ASSERT_EQ(frame_->Mode(), ModemMode::NetworkHost);
  constexpr int kCycles = static_cast<int>(NoticeBoxes::kMostLines) + 3;
  const auto comeAndGo = [this](std::uint32_t id, const std::string& name) {
    script_.players.push_back({id, name});
    script_.NotifyFromSessionThread(PeerEvent::PlayerJoined);
    script_.players.push_back({id, name});
    script_.NotifyFromSessionThread(PeerEvent::PlayerLeft);
  };
  const auto newcomerServed = [this] {
    const auto records = script_.Sent('d');
    return std::find(records.begin(), records.end(),
                     std::pair(kOtherId, PlayerInfoAction::Encode(0, kLocalId, "Anna"))) != records.end();
  };
  BlockingMessageSink boxes(
      *frame_,
      [&] {
        for (int cycle = 1; cycle <= kCycles; ++cycle) comeAndGo(100 + cycle, "Guest " + std::to_string(cycle));
        script_.players.push_back({kOtherId, "Bob"});
        script_.NotifyFromSessionThread(PeerEvent::PlayerJoined);
      },
      newcomerServed);
  comeAndGo(100, "Guest 0");
  ASSERT_TRUE(PumpUntil([&] { return boxes.Boxes().size() >= 2 && script_.players.empty(); }));
  PumpMessages();

  EXPECT_TRUE(boxes.Boxes().front().closedByTest) << "the newcomer was served while the first box was up";
  EXPECT_EQ(script_.Sent('s').back().first, kOtherId) << "the newcomer gets the game";
  EXPECT_EQ(boxes.MostOpenAtOnce(), 1);
  ASSERT_EQ(boxes.Boxes().size(), 2U) << "the first departure's box, then one of the others";
  EXPECT_EQ(boxes.Boxes()[0].text, "Player 'Guest 0' has left the game");
  std::string later;
  for (int cycle = kCycles - static_cast<int>(NoticeBoxes::kMostLines) + 1; cycle <= kCycles; ++cycle) {
    later +=
        (later.empty() ? "" : "\n") + std::string("Player 'Guest ") + std::to_string(cycle) + "' has left the game";
  }
  EXPECT_EQ(boxes.Boxes()[1].text, later);
  for (const BlockingMessageSink::Box& box : boxes.Boxes()) EXPECT_EQ(box.caption, remote_text::kMultiPlayerCaption);
}

// Each failure of a session start shows its message and leaves the mode as it was; Cancel in
// the player dialog starts nothing.
TEST_F(NetworkPlayWindowTest, AFailedStartShowsItsMessageAndChangesNothing) {
  Open("Veldmark.scn");
  {
    const DialogWatcher<PlayerDialog> cancel([](PlayerDialog& dialog, int) {
      dialog.EndModal(wxID_CANCEL);
      return true;
    });
    SendCommand(kCmdNetworkHost);
    EXPECT_TRUE(cancel.Saw());
  }
  EXPECT_TRUE(script_.name.empty());
  const struct {
    bool initializeFails, establishFails, host;
    const char* message;
  } cases[] = {
      {true, false, true, modem_text::kErrorInitializing},
      {false, true, true, modem_text::kErrorAsHost},
      {true, false, false, modem_text::kErrorInitializing},
      {false, true, false, modem_text::kErrorAsCaller},
  };
  for (const auto& each : cases) {
    const int before = ShownCount(each.message);
    script_.initializeFails = each.initializeFails;
    script_.establishFails = each.establishFails;
    each.host ? Host() : Call(false);
    EXPECT_EQ(ShownCount(each.message), before + 1) << each.message;
    EXPECT_EQ(frame_->Mode(), ModemMode::None) << each.message;
    EXPECT_TRUE(script_.closed) << "the half-made session is gone";
  }
  SendCommand(kCmdMultiPlayerTimer);
  EXPECT_EQ(StatusLine(), modem_text::kTimerNeedsNetwork);
}

// A caller on the other side finds the host by name, asks to join, takes the host's records:
// alone on its side it is its Commander and sends the network key; the host's timer reaches it.
TEST_F(NetworkPlayWindowTest, ACallerJoinsAndBecomesItsSidesCommander) {
  Open("Veldmark.scn");
  Call(false);
  ASSERT_EQ(frame_->Mode(), ModemMode::NetworkCaller);
  EXPECT_EQ(script_.searched, "localhost");
  EXPECT_TRUE(script_.connected);
  EXPECT_EQ(frame_->LocalSide(), 1);
  ASSERT_EQ(script_.Sent('e').size(), 1U);
  EXPECT_EQ(script_.Sent('e').front().second, JoinRequestAction::Encode(kLocalId, 1, "Bob"));

  const ModalAnswerer<KeyDialog> key(wxID_OK, AnswerAt::FirstTick);
  script_.Receive(kOtherId, PlayerInfoAction::Encode(0, kOtherId, "Anna"));
  script_.Receive(kOtherId, PlayerInfoAction::Encode(1, kLocalId, "Bob"));
  ASSERT_TRUE(PumpUntil([&] { return !script_.Sent('k').empty(); })) << "the new Commander sends the key";
  EXPECT_TRUE(Shown(remote_text::kYouAreCommander));
  EXPECT_TRUE(frame_->IsCommanderOf(1));

  script_.Receive(kOtherId, TurnTimerAction::Encode(5));
  ASSERT_TRUE(PumpUntil([&] { return Shown(TurnTimerText(5)); }));
  SendCommand(kCmdMultiPlayerTimer);
  EXPECT_EQ(StatusLine(), modem_text::kOnlyHostSetsTimer);

  // The caller never keeps the battle: leaving asks nothing.
  SendCommand(kCmdNetworkCaller);
  EXPECT_EQ(frame_->Mode(), ModemMode::None);
  EXPECT_TRUE(script_.closed);
}

// A second player of the host's side ends the phase by saying it is ready; only the
// Commander's computer ends it. He may not give the side to the computer, and under command
// control all the same (set while he was its Commander) Next still only says he is ready.
TEST_F(NetworkPlayWindowTest, APlayerWhoIsNotTheCommanderSendsReadyInsteadOfEndingThePhase) {
  Open("Veldmark.scn");
  Call(true);
  ASSERT_EQ(frame_->LocalSide(), 0);
  script_.Receive(kOtherId, PlayerInfoAction::Encode(0, kOtherId, "Anna"));
  script_.Receive(kOtherId, PlayerInfoAction::Encode(0, kLocalId, "Bob"));
  ASSERT_TRUE(PumpUntil([&] { return script_.messages.empty(); }));
  PumpMessages();
  ASSERT_EQ(Game().turnState.side, 0);
  EXPECT_TRUE(frame_->HasLocalControl());
  EXPECT_FALSE(frame_->IsSideCommander());
  const int phase = Game().turnState.phase;
  SendCommand(kCmdNextPhase);
  ASSERT_EQ(script_.Sent('j').size(), 1U);
  EXPECT_EQ(script_.Sent('j').front().second, PlayerReadyAction::Encode(kLocalId));
  EXPECT_EQ(Game().turnState.phase, phase);
  EXPECT_TRUE(script_.Sent('p').empty());

  const ModalAnswerer<LeaderDialog> leaders(wxID_CANCEL, AnswerAt::FirstTick);
  for (const int item : {kCmdSideACommandControl, kCmdSideAAutomatic}) {
    SendCommand(item);
    PumpMessages();
    EXPECT_EQ(StatusLine(), kCommanderOnlyRefusal) << item;
    EXPECT_EQ(Game().ControlMode(0), kManualControl) << item;
  }
  EXPECT_EQ(leaders.Count(), 0);

  Game().SetCommandControl(0, {});
  SendCommand(kCmdNextPhase);
  PumpMessages();
  EXPECT_EQ(script_.Sent('j').size(), 2U);
  EXPECT_FALSE(Game().aiRunning);
  EXPECT_EQ(Game().turnState.phase, phase);
  EXPECT_TRUE(script_.Sent('p').empty());
}

// A caller turns host. A notice its old session made as it closed reaches the window after
// the new session started; it is dropped, and the host's queues serve the host's notices.
TEST_F(NetworkPlayWindowTest, ANoticeOfAClosedSessionIsNotTakenForTheNextOnes) {
  Open("Veldmark.scn");
  Call(false);
  ASSERT_EQ(frame_->Mode(), ModemMode::NetworkCaller);
  script_.noticeAtClose = PeerEvent::PlayerLeft;
  Host();
  ASSERT_EQ(frame_->Mode(), ModemMode::NetworkHost);

  script_.players.push_back({kOtherId, "Bob"});
  script_.NotifyFromSessionThread(PeerEvent::PlayerJoined);
  ASSERT_TRUE(PumpUntil([&] { return !script_.Sent('s').empty(); })) << "the newcomer gets the game";
  EXPECT_EQ(StatusLine(), "Player 'Bob' has joined the game");
  EXPECT_FALSE(Shown("Player 'Bob' has left the game"));
}

// The host's timer of one minute warns at once and ends the phase a minute later; the
// timer's expiry is driven directly rather than waited for.
TEST_F(NetworkPlayWindowTest, TheTurnTimerWarnsThenEndsThePhase) {
  Open("Veldmark.scn");
  Host();
  ASSERT_TRUE(frame_->IsSideCommander());
  {
    const DialogWatcher<TimerDialog> minutes([](TimerDialog& dialog, int) {
      static_cast<wxTextCtrl*>(dialog.FindWindow(TimerDialog::kMinutesField))->ChangeValue("1 minute");
      PlayerAnswer::PressOk(dialog);
      return true;
    });
    SendCommand(kCmdMultiPlayerTimer);
  }
  ASSERT_EQ(script_.Sent('A').size(), 1U);
  EXPECT_EQ(script_.Sent('A').front().second, TurnTimerAction::Encode(1));

  frame_->OnTurnTimerExpired();
  EXPECT_EQ(frame_->StatusBar().ControlIconValue(), control_icon::kLocalLastMinute);
  EXPECT_EQ(script_.Sent('z').size(), 1U);
  const TurnState before = Game().turnState;
  frame_->OnTurnTimerExpired();
  EXPECT_FALSE(script_.Sent('p').empty()) << "the phase ended as the Commander's Next would";
  EXPECT_TRUE(Game().turnState.phase != before.phase || Game().turnState.side != before.side);
}

// A new scenario the host starts on the second side: its side-mate moves with it, the others
// are told to swap their lists before the game reaches them, and the players window follows.
TEST_F(NetworkPlayWindowTest, TheHostsLocalSideChoiceMovesItsSideAndTellsTheOthers) {
  Open("Veldmark.scn");
  Host();
  script_.Receive(kOtherId, JoinRequestAction::Encode(kOtherId, 0, "Bob"));
  ASSERT_TRUE(PumpUntil([&] { return frame_->Players().SideOf(kOtherId) == 0; }));
  SendCommand(kCmdMultiPlayerDialog);
  const MultiDialog* players = frame_->PlayersWindow();
  ASSERT_NE(players, nullptr);
  ASSERT_EQ(players->List(0).GetItemCount(), 2U);
  const auto openOn = [this](int radio) {
    const DialogWatcher<NewModemDialog> side([radio](NewModemDialog& dialog, int) {
      static_cast<wxRadioButton*>(dialog.FindWindow(radio))->SetValue(true);
      PlayerAnswer::PressOk(dialog);
      return true;
    });
    script_.sent.clear();
    ASSERT_TRUE(frame_->OpenScenario("Veldmark.scn"));
    ASSERT_TRUE(side.Saw());
  };

  openOn(NewModemDialog::kLocalSideB);
  EXPECT_EQ(frame_->LocalSide(), 1);
  ASSERT_EQ(script_.Sent('q').size(), 1U);
  ASSERT_FALSE(script_.Sent('s').empty());
  const auto first = [this](char opcode) {
    return std::find_if(script_.sent.begin(), script_.sent.end(),
                        [opcode](const auto& each) { return each.second.front() == opcode; });
  };
  EXPECT_LT(first('q'), first('s')) << "the lists are swapped before the game arrives";
  EXPECT_EQ(players->List(0).GetItemCount(), 0U);
  EXPECT_EQ(players->List(1).GetItemCount(), 2U);
  EXPECT_TRUE(frame_->IsCommanderOf(1));
  EXPECT_EQ(frame_->Players().SideOf(kOtherId), 1);

  // The side it already plays changes nothing.
  openOn(NewModemDialog::kLocalSideB);
  EXPECT_TRUE(script_.Sent('q').empty());
  EXPECT_EQ(frame_->LocalSide(), 1);
}

// The host's phase end starts this computer's turn, whose phase box holds the event loop; the
// host's next message, already waiting, is handled once the phase end is done, and is taken
// although the turn has passed to this side.
TEST_F(NetworkPlayWindowTest, AMessageArrivingWhileThePhaseBoxIsUpWaitsForIt) {
  Open("Veldmark.scn");
  JoinWithRecords(false, {{0, kOtherId}, {1, kLocalId}});
  ASSERT_TRUE(frame_->IsCommanderOf(1));
  ASSERT_EQ(Game().turnState.side, 0);
  for (int phases = 0; phases < 3 && Game().turnState.phase != kMeleePhase; ++phases) {
    const int phase = Game().turnState.phase;
    script_.Receive(kOtherId, EndPhaseAction::Encode());
    ASSERT_TRUE(PumpUntil([&] { return Game().turnState.phase != phase; }));
  }
  ASSERT_EQ(Game().turnState.phase, kMeleePhase);
  ASSERT_EQ(Game().turnState.side, 0);

  // Each report shown, and whether a phase box was open beneath it.
  std::vector<std::pair<std::string, bool>> reports;
  reports_.SetLook([&reports](ReportDialog& dialog, int) {
    reports.emplace_back(dialog.Text(), ShownDialog<PhaseDialog>() != nullptr);
  });
  const int phaseBoxes = phaseBoxes_.Count();
  script_.Receive(kOtherId, EndPhaseAction::Encode());
  script_.Receive(kOtherId, CommandReportAction::Encode(1, "Hold the ford"));
  const auto fromHost = [&reports] {
    return std::find_if(reports.begin(), reports.end(),
                        [](const auto& each) { return each.first.find("Hold the ford") != std::string::npos; });
  };
  ASSERT_TRUE(PumpUntil([&] { return fromHost() != reports.end(); })) << Refusals();
  EXPECT_EQ(Game().turnState.side, 1);
  EXPECT_GT(phaseBoxes_.Count(), phaseBoxes) << "the phase end opened this side's phase box";
  EXPECT_FALSE(fromHost()->second) << "the waiting message came after the phase box closed";
  EXPECT_EQ(Refusals(), "");
}

// The opponent's reports of more than one line are read in the report window made with the
// frame, which waits for nothing and leaves the keyboard with the map; "On Map Results" puts
// none of them at a hex, where only a one-line report stands.
TEST_F(NetworkPlayWindowTest, TheOpponentsReportsAreReadInTheReportWindow) {
  Open("Veldmark.scn");
  JoinWithRecords(false, {{0, kOtherId}, {1, kLocalId}});
  ReportDialog* window = frame_->ReportWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->IsShown());
  const auto windowText = [window] {
    return static_cast<wxTextCtrl*>(window->FindWindow(ReportDialog::kTextId))->GetValue().ToStdString();
  };
  const int boxes = reports_.Count();
  const HexCoor ford(10, 12);
  frame_->Raise();
  frame_->View().SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return frame_->View().HasFocus(); })) << "the map never took the keyboard";

  Game().onMapResults = false;
  script_.Receive(kOtherId, ReportAction::Encode(ford, "Volley at the ford\n2 lost"));
  ASSERT_TRUE(PumpUntil([&] { return window->IsShown(); })) << Refusals();
  EXPECT_FALSE(window->IsModal());
  EXPECT_EQ(windowText(), "Volley at the ford\n2 lost");
  EXPECT_NE(frame_->View().hexTextHex, ford);
  PumpMessages();
  EXPECT_TRUE(frame_->View().HasFocus()) << "the report window took the keyboard from the map";
  SaveScreenPicture(*frame_, "network-report-window");

  Game().onMapResults = true;
  script_.Receive(kOtherId, MessageAction::Encode("From the Crown\nHold the bridge"));
  ASSERT_TRUE(PumpUntil([&] { return windowText() == "From the Crown\nHold the bridge"; })) << windowText();
  script_.Receive(kOtherId, ReportAction::Encode(ford, "Charge\n3 lost"));
  ASSERT_TRUE(PumpUntil([&] { return windowText() == "Charge\n3 lost"; })) << windowText();
  PumpMessages();
  EXPECT_NE(frame_->View().hexTextHex, ford) << "a report of more than one line stood at its hex";
  EXPECT_TRUE(frame_->View().HasFocus()) << "a report to the shown window took the keyboard from the map";
  script_.Receive(kOtherId, ReportAction::Encode(ford, "Volley"));
  ASSERT_TRUE(PumpUntil([&] { return frame_->View().hexTextHex == ford; }));
  EXPECT_EQ(std::string(frame_->View().hexText.str()), "Volley");
  EXPECT_EQ(reports_.Count(), boxes) << "no report box opened";
  EXPECT_EQ(Refusals(), "");
  SaveScreenPicture(*frame_, "network-report-window-on-map");
}

// A player who sends refused messages again and again opens no box: the chat window tells
// each refusal once for the player and the kind of message, and the messages after them are
// taken as ever.
TEST_F(NetworkPlayWindowTest, RepeatedRefusedMessagesAreToldOnceInTheChatWindow) {
  Open("Veldmark.scn");
  JoinWithRecords(false, {{0, kOtherId}, {1, kLocalId}});
  const std::size_t boxes = messages_.Messages().size();
  for (int repeat = 0; repeat < 12; ++repeat) {
    script_.Receive(kOtherId, "x");
    script_.Receive(kOtherId, "b4 99999999999 1");
  }
  script_.Receive(kOtherId, ChatAction::Encode(false, true, "still here"));
  ASSERT_TRUE(PumpUntil([&] { return script_.messages.empty(); }));
  PumpMessages();
  const std::string refusals = Refusals();
  EXPECT_EQ(std::count(refusals.begin(), refusals.end(), '\n'), 2) << refusals;
  EXPECT_NE(refusals.find("opcode 'x'"), std::string::npos) << refusals;
  EXPECT_NE(refusals.find("opcode 'b'"), std::string::npos) << refusals;
  EXPECT_EQ(messages_.Messages().size(), boxes) << "no box was opened";
  ASSERT_NE(frame_->ChatWindow(), nullptr);
  EXPECT_NE(frame_->ChatWindow()->History().find("still here"), std::string::npos);
  frame_->ChatWindow()->Raise();
  PumpMessages();
  SaveScreenPicture(*frame_, "network-refusals-in-chat");
}

// The host leaves: this computer, next on the host's side, is elected host and becomes its
// side's Commander, each told once; a later leaving tells neither again.
TEST_F(NetworkPlayWindowTest, WhenTheHostLeavesTheNextPlayerHostsAndCommandsItsSide) {
  constexpr std::uint32_t kThirdId = 9;
  Open("Veldmark.scn");
  JoinWithRecords(true, {{0, kOtherId}, {0, kLocalId}, {1, kThirdId}});
  ASSERT_FALSE(frame_->IsCommanderOf(0));
  SendCommand(kCmdMultiPlayerDialog);
  const MultiDialog* players = frame_->PlayersWindow();
  ASSERT_NE(players, nullptr);
  const auto enabled = [players](int id) { return players->FindWindow(id)->IsEnabled(); };
  ASSERT_FALSE(enabled(MultiDialog::kPromote));
  ASSERT_FALSE(enabled(MultiDialog::kAssign));

  // The session tells of the leaving first, then of the election.
  script_.isHost = true;
  script_.players.push_back({kOtherId, "Player"});
  script_.NotifyFromSessionThread(PeerEvent::PlayerLeft);
  script_.NotifyFromSessionThread(PeerEvent::HostMigrated);
  ASSERT_TRUE(PumpUntil([&] { return Shown(modem_text::kNowTheHost); }));
  EXPECT_EQ(frame_->Mode(), ModemMode::NetworkHost);
  EXPECT_EQ(frame_->Session().hostPlayerId, kLocalId);
  EXPECT_TRUE(frame_->IsCommanderOf(0));
  EXPECT_TRUE(enabled(MultiDialog::kPromote));
  EXPECT_TRUE(enabled(MultiDialog::kSwitch));
  EXPECT_TRUE(enabled(MultiDialog::kAssign));
  EXPECT_EQ(players->List(0).GetItemCount(), 1U);

  script_.players.push_back({kThirdId, "Player"});
  script_.NotifyFromSessionThread(PeerEvent::PlayerLeft);
  ASSERT_TRUE(PumpUntil([&] { return frame_->Players().SideOf(kThirdId) == std::nullopt; }));
  EXPECT_EQ(ShownCount(remote_text::kYouAreCommander), 1);
  EXPECT_EQ(ShownCount(modem_text::kNowTheHost), 1);
}

// The host of the other side is gone: this computer, elected host, holds the side no player
// holds any more and is told so once. On that side's turn it may play it (Next advances), give
// it to the computer and command its units, where before it met remote control.
TEST_F(NetworkPlayWindowTest, WhenTheOtherSidesLastPlayerLeavesTheNewHostHoldsThatSide) {
  Open("Veldmark.scn");
  ASSERT_TRUE(SetOption("ask", 0));
  JoinWithRecords(false, {{0, kOtherId}, {1, kLocalId}});
  ASSERT_EQ(Game().turnState.side, 0);
  ASSERT_FALSE(frame_->HasLocalControl());
  const std::string told = TextWithName(modem_text::kSideVacated, SideName(0));

  script_.isHost = true;
  script_.players.push_back({kOtherId, "Anna"});
  script_.NotifyFromSessionThread(PeerEvent::PlayerLeft);
  script_.NotifyFromSessionThread(PeerEvent::HostMigrated);
  ASSERT_TRUE(PumpUntil([&] { return Shown(told); }));
  PumpMessages();
  EXPECT_EQ(ShownCount(told), 1);
  EXPECT_TRUE(frame_->HasLocalControl());
  EXPECT_EQ(frame_->StatusBar().ControlIconValue(), control_icon::kLocalControl);
  ExpectThePhasingSidePlaysHere(*frame_);
  EXPECT_FALSE(script_.Sent('p').empty()) << "the others hear of the phase's end";

  // A later leaving of another player tells nothing more of the side.
  script_.players.push_back({kOtherId, "Anna"});
  script_.NotifyFromSessionThread(PeerEvent::PlayerLeft);
  PumpMessages();
  EXPECT_EQ(ShownCount(told), 1);
}

// Under fog of war the vacated side's units were hidden from this computer. While another
// player remains they stay hidden and the notice says to give the side to the computer; with
// nobody else left they are shown to the player who now orders them.
TEST_F(NetworkPlayWindowTest, AVacatedSideUnderFogStaysHiddenWhileAnotherPlayerRemains) {
  const std::string told = LeaveTheOtherSideUnderFog(true);
  const std::string hidden = told + modem_text::kVacatedSideHidden;
  EXPECT_TRUE(std::ranges::any_of(messages_.Messages(), [&hidden](const RecordingMessageSink::Message& message) {
    return message.text.find(hidden) != std::string::npos;
  })) << "the notice does not say the side is hidden";
  EXPECT_TRUE(Game().IsAutomaticWithFow(0)) << "the side was shown while another player remains";
  SaveScreenPicture(*frame_, "network-vacated-side-hidden");
}

TEST_F(NetworkPlayWindowTest, AVacatedSideUnderFogIsShownToTheLastPlayer) {
  const std::string told = LeaveTheOtherSideUnderFog(false);
  EXPECT_TRUE(Shown(told));
  EXPECT_FALSE(Game().IsAutomaticWithFow(0)) << "the side's units stay hidden from the player who orders them";
  SaveScreenPicture(*frame_, "network-vacated-side-shown");
}

// The caller, new Commander of its side, is asked for the network key by a box that says what
// the key is for; Cancel sends no key. The host is told of a key on the status line, with no
// box that would hold up its player.
TEST_F(NetworkPlayWindowTest, TheNetworkKeyIsExplainedAndCancelSendsNone) {
  Open("Veldmark.scn");
  Call(false);
  ASSERT_EQ(frame_->Mode(), ModemMode::NetworkCaller);
  std::string purpose;
  {
    const DialogWatcher<KeyDialog> cancel([&purpose](KeyDialog& dialog, int tick) {
      if (tick < 10) return false;  // drawn before the picture is taken
      purpose = dialog.FindWindow(KeyDialog::kPurpose)->GetLabel().ToStdString();
      EXPECT_TRUE(SaveScreenPicture(dialog, "network-key-box").IsOk());
      dialog.EndModal(wxID_CANCEL);
      return true;
    });
    script_.Receive(kOtherId, PlayerInfoAction::Encode(0, kOtherId, "Anna"));
    script_.Receive(kOtherId, PlayerInfoAction::Encode(1, kLocalId, "Bob"));
    ASSERT_TRUE(PumpUntil([&] { return cancel.Saw() && ShownDialog<KeyDialog>() == nullptr; }));
  }
  EXPECT_EQ(purpose, modem_text::kNetworkKeyPurpose);
  EXPECT_TRUE(frame_->IsCommanderOf(1));
  EXPECT_TRUE(script_.Sent('k').empty()) << "Cancel sent a key";
  {
    const ModalAnswerer<KeyDialog> key(wxID_OK, AnswerAt::FirstTick);
    SendCommand(kCmdNewEncryptionKey);
  }
  EXPECT_EQ(script_.Sent('k').size(), 1U) << "the key can still be sent later";

  SendCommand(kCmdNetworkCaller);
  Host();
  ASSERT_EQ(frame_->Mode(), ModemMode::NetworkHost);
  script_.Receive(kOtherId, JoinRequestAction::Encode(kOtherId, 1, "Bob"));
  script_.Receive(kOtherId, EncryptionKeyAction::Encode("Tollgate|9"));
  ASSERT_TRUE(PumpUntil([&] { return frame_->Session().encryptionKey == "Tollgate|9"; }));
  EXPECT_EQ(StatusLine(), modem_text::kNewKeyReceived);
  EXPECT_FALSE(Shown(modem_text::kNewKeyReceived)) << "the notice came in a box";
}

// A host started on a battle sends no game until the caller's key comes, and its status line
// says so; a key sent later (after a Cancel, by "New Encryption Key") opens the battle and
// sends it.
TEST_F(NetworkPlayWindowTest, AHostStartedOnABattleSaysItWaitsForTheKeyAndGoesOnWhenItComes) {
  {
    const PlayerAnswer answer("Anna", "");
    frame_ = new MainWindow("Veldmark.scn", LaunchMode::NetworkHost, false, false, 0);
    ASSERT_TRUE(frame_->OnCreate());
    frame_->SetClientSize(wxSize(1200, 800));
    frame_->Show();
    ASSERT_TRUE(PumpUntil([&] { return frame_->Mode() == ModemMode::NetworkHost; }));
  }
  PumpMessages();
  EXPECT_EQ(StatusLine(), modem_text::kWaitingForCallersKey);
  script_.players.push_back({kOtherId, "Bob"});
  script_.NotifyFromSessionThread(PeerEvent::PlayerJoined);
  script_.Receive(kOtherId, JoinRequestAction::Encode(kOtherId, 1, "Bob"));
  ASSERT_TRUE(PumpUntil([&] { return script_.messages.empty(); }));
  PumpMessages();
  EXPECT_TRUE(script_.Sent('s').empty()) << "the game went before the key";
  frame_->UpdateStatusText();
  EXPECT_EQ(StatusLine(), modem_text::kWaitingForCallersKey);
  SaveScreenPicture(*frame_, "network-host-waits-for-key");

  const ModalAnswerer<NewModemDialog> sides(wxID_OK, AnswerAt::FirstTick);
  script_.Receive(kOtherId, EncryptionKeyAction::Encode("Tollgate|9"));
  ASSERT_TRUE(PumpUntil([&] { return !script_.Sent('s').empty(); })) << "the key did not release the host";
  EXPECT_EQ(frame_->Session().encryptionKey, "Tollgate|9");
  EXPECT_NE(StatusLine(), modem_text::kWaitingForCallersKey);
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The host saves its battle enciphered with the key its caller sent: the file holds no plain
// game and reads back only with that key. The side saved with it becomes the host's side
// again; a file that does not read is reported and changes neither the game nor the side.
TEST_F(NetworkPlayWindowTest, TheHostsBattleFileReadsOnlyWithTheCallersKey) {
  Open("Veldmark.scn");
  Host();
  ASSERT_EQ(frame_->LocalSide(), 0);
  script_.Receive(kOtherId, JoinRequestAction::Encode(kOtherId, 1, "Bob"));
  script_.Receive(kOtherId, EncryptionKeyAction::Encode("Tollgate|9"));
  ASSERT_TRUE(PumpUntil([&] { return frame_->Session().encryptionKey == "Tollgate|9"; }));
  const auto gameText = [&] {
    std::ostringstream out;
    EXPECT_TRUE(Game().WriteBattle(out));
    return out.str();
  };
  // The host drops the computer's chosen script whenever it sends the game (as it does after
  // reading one); without one the game read compares whole with the game saved.
  Game().ClearSelectedAiScript();
  const std::string saved = gameText();

  std::filesystem::create_directories(home_ / "Saves");
  const std::filesystem::path path = home_ / "Saves" / "veldmark.btx";
  ASSERT_TRUE(frame_->WriteFile(path.string().c_str()));
  const std::string bytes = FileBytes(path);
  const std::string title = Game().title.str();
  ASSERT_NE(saved.find(title), std::string::npos);
  EXPECT_EQ(bytes.find(title), std::string::npos) << "the game is not in plain text";
  std::istringstream section(bytes);
  std::string why;
  const std::optional<NetworkBattle> battle = DecipherNetworkBattle(section, "Tollgate|9", why);
  ASSERT_TRUE(battle) << why;
  EXPECT_EQ(battle->localSide, 0);
  EXPECT_EQ(battle->gameState, saved);

  frame_->SetLocalSide(1);
  ASSERT_TRUE(frame_->ReadFile(path.string().c_str()));
  EXPECT_EQ(gameText(), saved);
  EXPECT_EQ(frame_->LocalSide(), 0) << "the side saved with the battle";

  const std::filesystem::path truncated = home_ / "Saves" / "truncated.btx";
  std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  // No key yet, a key that differs in one letter's case, the right key on half a file.
  const struct {
    const char* key;
    std::filesystem::path file;
    const char* reason;
  } refusals[] = {
      {"", path, "no text: the network key is wrong"},
      {"tollgate|9", path, "no text: the network key is wrong"},
      {"Tollgate|9", truncated, "the game state does not read"},
  };
  for (const auto& each : refusals) {
    frame_->Session().encryptionKey = each.key;
    frame_->SetLocalSide(1);
    const std::size_t shown = messages_.Messages().size();
    EXPECT_FALSE(frame_->ReadFile(each.file.string().c_str())) << each.key;
    const std::string reported = "Error reading battle file: " + each.file.string() + ", ";
    const auto& told = messages_.Messages();
    const auto refusal =
        std::find_if(told.begin() + static_cast<std::ptrdiff_t>(shown), told.end(), [&](const auto& message) {
          return message.caption == "File Read Error" && message.text.starts_with(reported);
        });
    ASSERT_NE(refusal, told.end()) << each.key;
    EXPECT_NE(refusal->text.find(each.reason), std::string::npos) << refusal->text;
    EXPECT_EQ(gameText(), saved) << each.key;
    EXPECT_EQ(frame_->LocalSide(), 1) << each.key;
  }
}

TEST(TimerDialogMinutes, LeadingDigitsWithinTheTimersReach) {
  const int most = player_field::kMaxTurnTimerMinutes;
  const struct {
    const char* text;
    std::optional<int> minutes;
  } cases[] = {
      {"0", 0},
      {"12 minutes", 12},
      {"", std::nullopt},
      {"ten", std::nullopt},
      {"-5", std::nullopt},
      {"35792", 35792},
      {"35793", std::nullopt},
      {"99999999999", std::nullopt},
  };
  ASSERT_EQ(most, 35792) << "the timer waits (minutes - 1) minutes in an int of milliseconds";
  for (const auto& each : cases) EXPECT_EQ(TimerDialog::ParseMinutes(each.text), each.minutes) << each.text;
}

// A caller that becomes the host by a migration plays on the host's side from then on, as
// the game states it will send assume.
TEST_F(NetworkPlayWindowTest, AfterAMigrationTheSameSideFlagFollowsTheNewHost) {
  Open("Veldmark.scn");
  JoinWithRecords(false, {{0, kOtherId}, {1, kLocalId}});
  ASSERT_FALSE(frame_->Session().sameSide);
  script_.isHost = true;
  script_.NotifyFromSessionThread(PeerEvent::HostMigrated);
  ASSERT_TRUE(PumpUntil([&] { return Shown(modem_text::kNowTheHost); }));
  EXPECT_TRUE(frame_->Session().sameSide);
}

// A caller choosing to host leaves its session first: one session at a time, whose port is
// then free for the new one.
TEST_F(NetworkPlayWindowTest, ACallerThatHostsLeavesItsSessionFirst) {
  Open("Veldmark.scn");
  JoinWithRecords(true, {{0, kOtherId}, {0, kLocalId}});
  Host();
  EXPECT_EQ(frame_->Mode(), ModemMode::NetworkHost);
  EXPECT_EQ(script_.alive, 1);
  EXPECT_EQ(script_.mostAlive, 1);
}

// A new scenario that does not read leaves the host on the side it played, and tells the
// others so.
TEST_F(NetworkPlayWindowTest, ANewScenarioThatDoesNotReadKeepsTheHostsSide) {
  Open("Veldmark.scn");
  Host();
  // Outside "Scenarios", which the game homes of the tests share.
  const std::filesystem::path broken = home_ / "Broken.scn";
  std::ofstream(broken) << "not a scenario\n";
  const DialogWatcher<NewModemDialog> side([](NewModemDialog& dialog, int) {
    static_cast<wxRadioButton*>(dialog.FindWindow(NewModemDialog::kLocalSideB))->SetValue(true);
    PlayerAnswer::PressOk(dialog);
    return true;
  });
  EXPECT_FALSE(frame_->OpenScenario(broken.string().c_str()));
  EXPECT_EQ(frame_->LocalSide(), 0);
  EXPECT_EQ(script_.Sent('q').size(), 2U) << "the swap to the side chosen, and back";
}

}  // namespace
