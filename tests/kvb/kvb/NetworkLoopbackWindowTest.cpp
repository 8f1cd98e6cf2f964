// The window hosts a real network session on the loopback address, started from its dialogs
// by typed keys, and a headless computer of the test joins it with a game of its own: the
// game, the moves and the chat lines travel both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/commands/UnitMoves.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/remote/CommDialog.h"
#include "kvb/kvb/remote/IPAddressDialog.h"
#include "kvb/kvb/remote/KeyDialog.h"
#include "kvb/kvb/remote/ModemTexts.h"
#include "kvb/kvb/remote/PeerFactory.h"
#include "kvb/kvb/remote/PlayerDialog.h"
#include "kvb/kvb/reports/ReportDialog.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/remote/ActionDispatcher.h"
#include "kvb/src/remote/ActionPoster.h"
#include "kvb/src/remote/ActionSender.h"
#include "kvb/src/remote/ChatLines.h"
#include "kvb/src/remote/PlayerActions.h"
#include "kvb/src/remote/PlayerRoster.h"
#include "kvb/src/remote/RemoteContext.h"
#include "kvb/src/remote/RemoteSession.h"
#include "kvb/src/remote/RemoteTexts.h"
#include "kvb/src/remote/RemoteView.h"
#include "kvb/src/remote/net/PeerErrorTexts.h"
#include "kvb/src/remote/net/SessionIdentity.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/kvb/remote/NoticeLines.h"
#include "tests/kvb/kvb/FireLayout.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"
#include "tests/kvb/kvb/UnitFinder.h"
#include "tests/kvb/kvb/remote/ChatTyping.h"
#include "tests/kvb/kvb/remote/PhasingSidePlay.h"
#include "tests/kvb/kvb/remote/TypedDialogAnswer.h"
#include "tests/kvb/kvb/remote/UnitsOnMap.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/DemoGame.h"

namespace {

constexpr const char* kPassword = "river crossing";
// A demo with infantry that has open ground ahead on both computers.
constexpr const char* kScenario = "Veldmark.scn";

// A session's settings on the loopback address; port 0 lets the host take a free one.
PeerSettings LoopbackSettings(std::uint16_t port, const std::string& password) {
  PeerSettings settings;
  settings.port = port;
  settings.password = password;
  settings.bindAddress = "127.0.0.1";
  return settings;
}

// What the headless computer shows its (absent) player.
class HeadlessView : public RemoteView {
public:
  bool GameOpened() override {
    ++gamesOpened;
    return true;
  }
  void AppendChatLine(std::string_view line) override { chatLines.emplace_back(line); }
  void ShowRefusedMessage(std::string_view text) override { refusals.emplace_back(text); }

  int gamesOpened = 0;
  std::vector<std::string> chatLines;
  std::vector<std::string> refusals;
};

// A second computer without a window: a caller, or the host, with a game of its own, which
// applies what arrives as the window's computer does.
class HeadlessPlayer : public PeerEventSink {
public:
  HeadlessPlayer(const std::string& gameHome, const char* scenario) : game_(OpenDemoGame(gameHome, scenario)) {}
  ~HeadlessPlayer() override { sender_.SetTransport(nullptr); }

  // The session's notices wait for Pump on the test's thread.
  void Notify(PeerEvent event) override {
    const std::lock_guard lock(noticesMutex_);
    notices_.push_back(event);
  }

  // Hosts a session of its game on a free port of the loopback address, on the first side.
  bool Host(const std::string& password) {
    peer_ = CreateNetworkPeer(*this, LoopbackSettings(0, password));
    if (!peer_->Initialize() || !peer_->SetPlayerName(kName) || !peer_->Host(modem_text::kSessionName)) return false;
    session_.mode = ModemMode::NetworkHost;
    session_.sameSide = true;
    session_.localPlayerId = session_.hostPlayerId = peer_->LocalPlayerId();
    sender_.SetTransport(peer_.get());
    RemoteContext context{*game_, session_, players_, view, sender_};
    return EnterPlayer(context, kName, 0, session_.localPlayerId).error.empty();
  }

  // Finds the host at its port on this computer and asks to join the side (the host plays
  // the first).
  bool Join(std::uint16_t port, const std::string& password, int side = 0) {
    peer_ = CreateNetworkPeer(*this, LoopbackSettings(port, password));
    if (!peer_->Initialize() || !peer_->SetPlayerName(kName) || !peer_->EnumerateHosts("localhost") ||
        !peer_->Connect()) {
      return false;
    }
    session_.mode = ModemMode::NetworkCaller;
    session_.sameSide = side == 0;
    session_.localSide = side;
    session_.localPlayerId = peer_->LocalPlayerId();
    session_.hostPlayerId = peer_->HostPlayerId();
    sender_.SetTransport(peer_.get());
    return sender_.SendActionMessage(JoinRequestAction::Encode(session_.localPlayerId, side, kName));
  }

  // Takes every notice of the session: applies the texts, and as the host brings a newcomer up
  // to date with the game and the players.
  void Pump() {
    while (const std::optional<PeerEvent> notice = NextNotice()) {
      switch (*notice) {
        case PeerEvent::MessageReceived: Apply(peer_->PopMessage()); break;
        case PeerEvent::PlayerJoined: Welcome(peer_->PopPlayer()); break;
        case PeerEvent::PlayerLeft:
          if (const std::optional<PeerPlayer> player = peer_->PopPlayer()) players_.RemovePlayer(player->id);
          break;
        case PeerEvent::HostMigrated: break;
      }
    }
  }

  // Moves the whole stack and tells the others, as the window's move command does.
  void MoveStack(HexCoor from, HexCoor to) {
    std::vector<int> positions(static_cast<std::size_t>(game_->unitStacks.At(from.x, from.y).Count()));
    std::iota(positions.begin(), positions.end(), 1);
    game_->MoveUnits(from.x, from.y, to.x, to.y, positions.data(), static_cast<int>(positions.size()));
    ActionPoster(*game_, session_, sender_).PostMove(from, to);
  }

  bool Say(std::string_view text) {
    return SendChatLine(sender_, players_, session_, false, ComposeChatLine(kName, text, false));
  }

  Control& Game() { return *game_; }
  DirectPlayPeer& Peer() { return *peer_; }
  const PlayerRoster& Players() const { return players_; }
  std::uint32_t Id() const { return session_.localPlayerId; }

  static constexpr const char* kName = "Bob";
  HeadlessView view;

private:
  std::optional<PeerEvent> NextNotice() {
    const std::lock_guard lock(noticesMutex_);
    if (notices_.empty()) return std::nullopt;
    const PeerEvent notice = notices_.front();
    notices_.pop_front();
    return notice;
  }

  void Apply(const std::optional<ReceivedMessage>& message) {
    if (!message) return;
    const DispatchResult result =
        dispatcher_.DispatchActionMessage(message->text, MessageOrigin::Player(message->senderId));
    if (result.status == DispatchStatus::Refused) view.refusals.push_back(result.reason);
  }

  void Welcome(const std::optional<PeerPlayer>& newcomer) {
    if (!newcomer || session_.mode != ModemMode::NetworkHost) return;
    ActionPoster(*game_, session_, sender_).SendGameStateTo(newcomer->id);
    for (int side = 0; side < 2; ++side)
      for (const NetworkPlayer& known : players_.Players(side))
        sender_.SendActionMessageTo(PlayerInfoAction::Encode(side, known.playerId, known.name), newcomer->id);
  }

  std::mutex noticesMutex_;
  std::deque<PeerEvent> notices_;
  std::unique_ptr<Control> game_;
  RemoteSession session_;
  PlayerRoster players_;
  ActionSender sender_{session_};
  ActionDispatcher dispatcher_{{*game_, session_, players_, view, sender_}};
  std::unique_ptr<DirectPlayPeer> peer_;
};

// The window's sessions are the network's own, listening on a free port of the loopback
// address only.
class NetworkLoopbackWindowTest : public MainWindowFixture {
protected:
  NetworkLoopbackWindowTest() {
    previousFactory_ = InstallPeerFactory([this](PeerEventSink& sink, PeerSettings settings) {
      settings.port = hostPort_;
      settings.bindAddress = "127.0.0.1";
      std::unique_ptr<DirectPlayPeer> peer = CreateNetworkPeer(sink, std::move(settings));
      windowPeer_ = peer.get();
      return peer;
    });
  }
  ~NetworkLoopbackWindowTest() override { InstallPeerFactory(std::move(previousFactory_)); }

  Control& Game() const { return frame_->Game(); }
  int ShownCount(std::string_view text) const { return CountShownNotices(messages_, text); }
  std::string StatusLine() const { return frame_->GetStatusBar()->GetStatusText(0).ToStdString(); }

  // Pumps the window's events and applies what reached the headless computer until the
  // condition holds or the wait's limit passes.
  template <typename Condition>
  bool Await(Condition condition) {
    return PumpUntil([&] {
      caller_->Pump();
      return condition();
    });
  }

  bool Picture(wxWindow& window, const std::string& name) {
    window.Raise();
    PumpMessages();
    return SaveScreenPicture(window, name).IsOk();
  }

  // The window hosts with a headless caller on the other side, both sides played by hand.
  void HostWithACallerOnTheOtherSide() {
    ASSERT_TRUE(SetOption("save", 0));
    ASSERT_TRUE(SetOption("ask", 0));
    HostFromTheDialogs();
    ASSERT_EQ(frame_->Mode(), ModemMode::NetworkHost) << StatusLine();
    ASSERT_EQ(Game().turnState.side, 0);
    caller_ = std::make_unique<HeadlessPlayer>(GameHome(), kScenario);
    ASSERT_TRUE(caller_->Join(windowPeer_->BoundPort(), kPassword, 1));
    const std::uint32_t callerId = caller_->Id();
    ASSERT_TRUE(Await([&] { return frame_->Players().SideOf(callerId) == 1; }));
  }

  // The window's own turn ends phase by phase until the other side has the turn.
  void EndTheWindowsTurn() {
    for (int phases = 0; phases < 12 && Game().turnState.side == 0; ++phases) {
      const TurnState before = Game().turnState;
      SendCommand(kCmdNextPhase);
      ASSERT_TRUE(PumpUntil([&] { return Game().turnState.phase != before.phase || Game().turnState.side != 0; }))
          << StatusLine();
    }
    ASSERT_EQ(Game().turnState.side, 1);
  }

  // The caller leaves; the window, its host, holds the caller's side from then on and says so.
  void CallerLeaves() {
    caller_.reset();
    ASSERT_TRUE(PumpUntil([&] { return ShownCount(VacatedText()) > 0; })) << StatusLine();
  }

  static std::string VacatedText() { return TextWithName(modem_text::kSideVacated, SideName(1)); }

  void HostFromTheDialogs() {
    const TypedDialogAnswer<PlayerDialog> player(
        {{PlayerDialog::kNameField, "Anna"}, {PlayerDialog::kPasswordField, kPassword}});
    SendCommand(kCmdNetworkHost);
  }

  // Joins the session at hostPort_ from the dialogs, typed as a player does.
  void CallFromTheDialogs(const std::string& password) {
    const TypedDialogAnswer<PlayerDialog> player(
        {{PlayerDialog::kNameField, "Carl"}, {PlayerDialog::kPasswordField, password}});
    const TypedDialogAnswer<IPAddressDialog> address({{IPAddressDialog::kAddressField, "127.0.0.1"}});
    SendCommand(kCmdNetworkCaller);
  }

  PeerFactory previousFactory_;
  // The port the window's session listens on as a host (0: any free one) or calls as a caller.
  std::uint16_t hostPort_ = 0;
  DirectPlayPeer* windowPeer_ = nullptr;
  ModalAnswerer<ReportDialog> reports_;
  std::unique_ptr<HeadlessPlayer> caller_;
};

TEST_F(NetworkLoopbackWindowTest, AHeadlessCallerJoinsTheWindowsSessionAndTheGamesStayTogether) {
  const fire::FixedWeek week;
  Open(kScenario);
  // Bowmen of the window's side with an enemy two hexes ahead, laid out before the caller
  // joins so that the game it is sent holds them.
  const std::optional<FireGround> fight = FindFireGround(Game());
  ASSERT_TRUE(fight);
  const int side = Game().turnState.side;
  const MapUnit* bows =
      FindSideUnit(Game(), side, [&](const MapUnit& u) { return !u.item->IsGun() && Game().HasRangedLoad(u); });
  const MapUnit* enemy = FindSideUnit(Game(), 1 - side, [](const MapUnit& u) { return !u.item->IsGun(); });
  ASSERT_TRUE(bows && enemy);
  MoveIntoFight(Game(), *bows, fight->firer);
  MoveIntoFight(Game(), *enemy, fight->target);
  Game().RecomputeSpotting();
  ASSERT_TRUE(SetOption("save", 0));
  frame_->Moves().SetPathTimeLimit(0);
  HostFromTheDialogs();
  ASSERT_EQ(frame_->Mode(), ModemMode::NetworkHost) << StatusLine();
  ASSERT_NE(windowPeer_, nullptr);
  ASSERT_NE(windowPeer_->BoundPort(), 0);

  caller_ = std::make_unique<HeadlessPlayer>(GameHome(), kScenario);
  // The caller gets the game whole, then the host and itself as players of the host's side.
  ASSERT_TRUE(caller_->Join(windowPeer_->BoundPort(), kPassword));
  ASSERT_TRUE(Await([&] { return caller_->Players().Players(0).Count() == 2; }))
      << "the caller never heard of both players";
  EXPECT_EQ(caller_->view.gamesOpened, 1);
  EXPECT_EQ(UnitsOnMap(caller_->Game()), UnitsOnMap(Game()));
  EXPECT_TRUE(caller_->Players().IsCommanderOf(0, windowPeer_->LocalPlayerId()));
  EXPECT_EQ(StatusLine(), "Player 'Bob' has joined the game");

  // A move the window's player makes with the keypad reaches the caller's game.
  HexCoor start;
  ASSERT_TRUE(FindUnitWithRoomAbove(Game(), start));
  ASSERT_TRUE(MoveTopUnitByKey(start, WXK_NUMPAD8, {0, -1}).IsSet())
      << "keypad 8 did not move the unit: " << StatusLine();
  ASSERT_TRUE(Await([&] { return UnitsOnMap(caller_->Game()) == UnitsOnMap(Game()); }))
      << "the move never reached the caller";

  // The bowmen fire from the window with a right click; the caller's game shows the same
  // losses in both hexes.
  const std::string targetBefore = UnitsInHex(Game(), fight->target);
  FireTopUnitAt(fight->firer, fight->target);
  ASSERT_TRUE(Game().unitStacks.At(fight->firer.x, fight->firer.y).Head()->value.Has(kFired))
      << "the bowmen did not fire: " << StatusLine();
  EXPECT_NE(UnitsInHex(Game(), fight->target), targetBefore) << "the fire left the enemy as it was";
  const auto fightSeen = [&](const Control& game) {
    return UnitsInHex(game, fight->firer) + UnitsInHex(game, fight->target);
  };
  ASSERT_TRUE(Await([&] { return fightSeen(caller_->Game()) == fightSeen(Game()); }))
      << "the fire never reached the caller; the window's hexes:\n"
      << fightSeen(Game()) << "the caller's:\n"
      << fightSeen(caller_->Game());
  EXPECT_EQ(UnitsOnMap(caller_->Game()), UnitsOnMap(Game()));
  EXPECT_TRUE(Picture(*frame_, "network-loopback-fire"));

  // The caller's move, of a stack of its own side, shows in the window.
  HexCoor callerStart;
  ASSERT_TRUE(FindStackWithRoomBelow(caller_->Game(), callerStart));
  const HexCoor callerEnd(callerStart.x, callerStart.y + 1);
  const int units = caller_->Game().unitStacks.At(callerStart.x, callerStart.y).Count();
  caller_->MoveStack(callerStart, callerEnd);
  ASSERT_TRUE(Await([&] { return Game().unitStacks.At(callerEnd.x, callerEnd.y).Count() == units; }))
      << "the caller's move never reached the window";
  EXPECT_EQ(UnitsOnMap(Game()), UnitsOnMap(caller_->Game()));

  // Chat lines both ways: typed in the window's chat, and sent by the caller.
  TypeIntoChat(*frame_, "Hold the ford");
  ASSERT_TRUE(Await([&] { return !caller_->view.chatLines.empty(); })) << "the chat line never arrived";
  EXPECT_EQ(caller_->view.chatLines, std::vector<std::string>{"Anna: Hold the ford"});
  ASSERT_TRUE(caller_->Say("On my way"));
  ASSERT_TRUE(Await([&] { return frame_->ChatWindow()->History().find("Bob: On my way") != std::string::npos; }));
  EXPECT_TRUE(caller_->view.refusals.empty()) << caller_->view.refusals.front();
  EXPECT_TRUE(Picture(*frame_->ChatWindow(), "network-loopback-chat"));
  EXPECT_TRUE(Picture(*frame_, "network-loopback-host"));
}

// The caller of the other side leaves the window's session during the window's turn: on the
// side's turn the window plays it (its units, the A/I menu, Next), and it was told so once.
TEST_F(NetworkLoopbackWindowTest, WhenTheOtherSidesCallerLeavesTheHostHoldsItsSide) {
  Open(kScenario);
  HostWithACallerOnTheOtherSide();
  CallerLeaves();
  EndTheWindowsTurn();
  ExpectThePhasingSidePlaysHere(*frame_);
  EXPECT_EQ(ShownCount(VacatedText()), 1);
  EXPECT_TRUE(Picture(*frame_, "network-loopback-side-held"));
}

// The caller leaves while his own side has the turn: the turn comes to the window at once.
TEST_F(NetworkLoopbackWindowTest, ACallerWhoLeavesDuringHisSidesTurnLeavesItToTheHost) {
  Open(kScenario);
  HostWithACallerOnTheOtherSide();
  EndTheWindowsTurn();
  ASSERT_FALSE(frame_->HasLocalControl());
  CallerLeaves();
  ExpectThePhasingSidePlaysHere(*frame_);
  EXPECT_EQ(ShownCount(VacatedText()), 1);
}

// The host of the other side is gone: the window, its caller, is elected host, holds the host's
// side and is told so once; that side has the turn, and the window plays it.
TEST_F(NetworkLoopbackWindowTest, WhenTheHostIsGoneTheCallerHoldsItsSide) {
  Open(kScenario);
  ASSERT_TRUE(SetOption("save", 0));
  ASSERT_TRUE(SetOption("ask", 0));
  auto host = std::make_unique<HeadlessPlayer>(GameHome(), kScenario);
  ASSERT_TRUE(host->Host(kPassword));
  hostPort_ = host->Peer().BoundPort();
  const ModalAnswerer<KeyDialog> key(wxID_OK, AnswerAt::FirstTick);
  CallFromTheDialogs(kPassword);
  ASSERT_EQ(frame_->Mode(), ModemMode::NetworkCaller) << StatusLine();
  ASSERT_TRUE(PumpUntil([&] {
    host->Pump();
    return frame_->IsCommanderOf(1) && frame_->Players().SideOf(host->Id()) == 0;
  })) << "the caller never entered the game";
  ASSERT_EQ(Game().turnState.side, 0);
  ASSERT_FALSE(frame_->HasLocalControl());

  host.reset();
  const std::string told = TextWithName(modem_text::kSideVacated, SideName(0));
  ASSERT_TRUE(PumpUntil([&] { return ShownCount(told) > 0; })) << StatusLine();
  EXPECT_EQ(frame_->Mode(), ModemMode::NetworkHost);
  EXPECT_EQ(ShownCount(modem_text::kNowTheHost), 1);
  ExpectThePhasingSidePlaysHere(*frame_);
  EXPECT_EQ(ShownCount(told), 1);
  EXPECT_TRUE(Picture(*frame_, "network-loopback-host-gone"));
}

// A session of the test that only hosts: it admits or refuses callers.
class BareHost : public PeerEventSink {
public:
  BareHost(const std::string& password, std::size_t maxPlayers) {
    PeerSettings settings = LoopbackSettings(0, password);
    settings.maxPlayers = maxPlayers;
    peer = CreateNetworkPeer(*this, std::move(settings));
  }
  void Notify(PeerEvent) override {}
  bool Open() { return peer->Initialize() && peer->SetPlayerName("Host") && peer->Host("Test session"); }

  std::unique_ptr<DirectPlayPeer> peer;
};

// A caller is told why the host refused it: a wrong password as such, a full session as full,
// not as a host that cannot be reached.
TEST_F(NetworkLoopbackWindowTest, ARefusedCallerIsShownTheSessionsReason) {
  Open(kScenario);
  const struct {
    const char* name;
    std::string password;
    std::size_t maxPlayers;
    std::string_view reason;
  } cases[] = {
      {"wrong password", "river crossing!", kMaxSessionPlayers, peer_reason::kWrongPassword},
      {"full session", kPassword, 1, peer_reason::kSessionFull},
  };
  for (const auto& each : cases) {
    BareHost host(kPassword, each.maxPlayers);
    ASSERT_TRUE(host.Open()) << host.peer->LastError();
    hostPort_ = host.peer->BoundPort();
    const std::size_t shown = messages_.Messages().size();
    CallFromTheDialogs(each.password);
    EXPECT_EQ(frame_->Mode(), ModemMode::None) << each.name;
    ASSERT_EQ(messages_.Messages().size(), shown + 1) << each.name;
    const RecordingMessageSink::Message& box = messages_.Messages().back();
    EXPECT_EQ(box.caption, modem_text::kDirectPlayErrorCaption) << each.name;
    EXPECT_EQ(box.text, std::string(modem_text::kErrorAsCaller) + ":\n" + std::string(each.reason)) << each.name;
  }
}

}  // namespace
