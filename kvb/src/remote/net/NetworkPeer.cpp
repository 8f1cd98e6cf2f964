// The network session over TCP, and over TLS with a key from the password.
//
// The players form a full mesh: every computer keeps one link to every other and listens for
// new links itself. A text goes straight from its sender to each addressee over their link,
// so the link alone says who sent it and keeps each sender's texts in order. A caller asks the
// host to admit it (the host hands out the ids and announces the newcomer to the others),
// learns from the host who else is in the session and introduces itself to each of them. When
// the host leaves nothing has to be relayed or re-sent: every remaining computer makes the
// remaining player who joined first (the lowest id) the new host, on seeing the host's link
// close or on the new host's word, whichever comes first; the new host from then on admits
// callers on the port it listens on. docs/formats/network-session.md gives the frames.
//
// Nothing another computer sends is trusted to behave: connections that do not say what they
// want are few per address and short-lived, a newcomer proves with the host's token that it was
// admitted, a caller that does not enter the game in time is dropped, and a player whose texts
// the owner does not take fast enough is read no further, then dropped.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

#include "kvb/src/remote/net/DirectPlayPeer.h"
#include "kvb/src/remote/net/LinkDialer.h"
#include "kvb/src/remote/net/PayloadReader.h"
#include "kvb/src/remote/net/PayloadWriter.h"
#include "kvb/src/remote/net/PeerErrorTexts.h"
#include "kvb/src/remote/net/PeerInbox.h"
#include "kvb/src/remote/net/PeerLink.h"
#include "kvb/src/remote/net/SessionFrame.h"
#include "kvb/src/remote/net/SessionIdentity.h"
#include "kvb/src/remote/net/SessionRoster.h"
#include "kvb/src/remote/net/SessionTls.h"
#include "kvb/src/remote/net/SessionToken.h"

namespace {

// The host's own id; callers get the ids after it in the order they join.
constexpr std::uint32_t kFirstPlayerId = 1;
// How much longer than its own time limit a caller waits for an operation of the session's
// thread before it gives up on it.
constexpr unsigned kCallerWaitMarginMs = 1000;

using Finish = std::function<void(const std::string& error)>;
using LinkPtr = std::shared_ptr<PeerLink>;

std::string ReasonIn(const SessionFrame& frame) {
  PayloadReader reader(frame.payload);
  std::optional<std::string> reason = reader.String(kMaxReasonBytes);
  return reason ? *reason : std::string("the host refused");
}

std::string Refusal(std::string_view reason) { return PayloadWriter().String(reason).Bytes(); }

// The newcomer said hello as the host announced it, with the token the host gave it.
bool AsAnnounced(const SessionMember& hello, const SessionMember& announced) {
  return hello.name == announced.name && hello.port == announced.port && SameSessionToken(hello.token, announced.token);
}

// A player id as another computer sends it: never 0, and never the largest, after which the
// next id would wrap to 0.
bool IsPlayerId(std::uint32_t id) { return id != 0 && id != std::numeric_limits<std::uint32_t>::max(); }

// Reads a listed, announced or introduced player: id, name, listening port (and, listed, the
// address).
std::optional<SessionMember> ReadMember(PayloadReader& reader, bool withAddress) {
  SessionMember member;
  const std::optional<std::uint32_t> id = reader.Number();
  const std::optional<std::string> name = reader.String(kMaxPlayerNameBytes);
  const std::optional<std::string> address = withAddress ? reader.String(kMaxAddressBytes) : std::string();
  const std::optional<std::uint32_t> port = reader.Number();
  if (!id || !IsPlayerId(*id) || !name || !address || !port || *port > 0xFFFF) return std::nullopt;
  member.id = *id;
  member.name = *name;
  member.address = *address;
  member.port = static_cast<std::uint16_t>(*port);
  return member;
}

// Reads an announced or introduced newcomer: id, name, listening port and token.
std::optional<SessionMember> ReadNewcomer(PayloadReader& reader) {
  std::optional<SessionMember> newcomer = ReadMember(reader, false);
  const std::optional<std::string> token = reader.String(kSessionTokenBytes);
  if (!newcomer || !token || token->size() != kSessionTokenBytes) return std::nullopt;
  newcomer->token = *token;
  return newcomer;
}

// A join under way: the players the host listed with the links opened to them, and the texts
// and the host's announcements of newer callers that came by those links before the join was
// complete.
struct JoinProgress {
  explicit JoinProgress(asio::io_context& io) : timer(io) {}

  Finish finish;
  asio::steady_timer timer;
  LinkPtr hostLink;
  std::uint32_t localId = 0;
  std::string token;  // the host's proof of the admission, for the hellos
  std::uint32_t hostId = 0;
  std::uint32_t nextId = 0;
  std::vector<SessionMember> members;  // the host first
  std::set<std::uint32_t> introduced;  // members that answered the introduction
  std::vector<ReceivedMessage> earlyTexts;
  std::size_t earlyBytes = 0;
  std::vector<std::string> announcements;
  bool welcomed = false;
  bool done = false;
};
using JoinPtr = std::shared_ptr<JoinProgress>;

class NetworkPeer final : public DirectPlayPeer {
public:
  NetworkPeer(PeerEventSink& owner, PeerSettings settings)
      : settings_(std::move(settings)), tls_(settings_.password), work_(io_.get_executor()), inbox_(owner) {
    // The key holds all the session needs of the password.
    settings_.password.assign(settings_.password.size(), '\0');
    settings_.password.clear();
    inbox_.SetBound(settings_.maxQueuedBytes, [this](std::uint32_t senderId) {
      asio::post(io_, [this, senderId] { ResumeReadingFrom(senderId); });
    });
  }
  ~NetworkPeer() override;

  bool Initialize() override;
  bool SetPlayerName(std::string_view name) override;
  bool Host(std::string_view sessionName) override;
  bool EnumerateHosts(std::string_view hostName) override;
  bool Connect() override;
  bool SendTo(std::uint32_t playerId, std::string_view text) override;
  void EnteredGame(std::uint32_t playerId) override;
  std::optional<ReceivedMessage> PopMessage() override { return inbox_.PopMessage(); }
  std::optional<PeerPlayer> PopPlayer() override { return inbox_.PopPlayer(); }
  std::uint32_t LocalPlayerId() const override { return localId_; }
  bool IsHost() const override { return isHost_; }
  std::uint32_t HostPlayerId() const override { return hostId_; }
  std::uint16_t BoundPort() const override { return boundPort_; }
  std::string LastError() const override;
  std::string LastReason() const override;

private:
  // Runs work on the session's thread and waits until it calls its finish (only the first
  // call counts) or the time limit passes; answers the error, empty on success.
  std::string RunOnSession(std::function<void(Finish)> work, unsigned limitMs);
  // Writes and keeps the failure; answers whether there was none.
  bool Report(std::string_view failure, std::string_view reason);
  PeerLink::Limits Limits() const { return {settings_.maxFrameBytes, settings_.frameTimeoutMs}; }
  std::string LocalName() const;

  // Everything below runs on the session's thread.
  std::string OpenAcceptor(std::uint16_t port);
  void GoLive();
  void AcceptNext();
  void Introduce(asio::ip::tcp::socket socket);
  // Connections from the address that have not yet been admitted as a player here.
  std::size_t PendingFrom(const asio::ip::address& address) const;
  void OnFirstFrame(const LinkPtr& link, SessionFrame frame);
  void AnswerSearch(const LinkPtr& link, PayloadReader& reader);
  void AdmitCaller(const LinkPtr& link, PayloadReader& reader);
  void AcceptIntroduction(const LinkPtr& link, PayloadReader& reader);
  void AwaitAnnouncement(SessionMember hello);
  void ForgetWaitingHello(const LinkPtr& link);
  void Greet(SessionMember newcomer);
  void OnNewcomer(std::uint32_t senderId, const std::string& payload);
  void OnHostMoved(std::uint32_t senderId, const std::string& payload);
  bool HostsHere() const { return roster_.LocalId() != 0 && roster_.HostId() == roster_.LocalId(); }
  std::string WelcomeFor(const SessionMember& newcomer) const;
  std::string HelloFrom(std::uint32_t id, std::string_view token) const;
  void Admit(SessionMember member);
  // The host's time limit for an admitted caller to enter the game.
  void AwaitEntry(std::uint32_t id);
  void OnEntryDue(std::uint32_t id);
  void OnMemberFrame(const LinkPtr& link, SessionFrame frame);
  // Queues a player's text for the owner; the player is read no further while the owner holds
  // too much of it.
  void Receive(std::uint32_t senderId, std::string text);
  void ResumeReadingFrom(std::uint32_t senderId);
  void RemoveMember(std::uint32_t id);
  void PublishRoster();
  void Deliver(std::uint32_t playerId, const std::string& text);

  void Search(const std::string& hostName, Finish finish);
  void Join(Finish finish);
  void OnJoinAnswer(const JoinPtr& join, const LinkPtr& link, SessionFrame frame);
  bool ReadWelcome(const JoinPtr& join, const SessionFrame& frame);
  void IntroduceTo(const JoinPtr& join, const SessionMember& member);
  void OnIntroductionAnswer(const JoinPtr& join, std::uint32_t memberId, SessionFrame frame);
  // Keeps a text that came before the join was complete; false when the join cannot hold it.
  bool KeepEarlyText(const JoinPtr& join, std::uint32_t senderId, std::string text);
  void CompleteJoin(const JoinPtr& join);
  void FailJoin(const JoinPtr& join, const std::string& error);
  void CloseAll();

  PeerSettings settings_;
  SessionTls tls_;
  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  std::thread thread_;
  // The session's thread alone uses these.
  std::optional<asio::ip::tcp::acceptor> acceptor_;
  SessionRoster roster_;
  std::set<LinkPtr> introductions_;  // accepted links that have not yet said what they want
  // Newcomers the host announced that have not yet said hello here, and hellos that came
  // before the host's announcement of their id (with their links), by id.
  std::map<std::uint32_t, SessionMember> announced_;
  std::multimap<std::uint32_t, SessionMember> awaitingAnnouncement_;
  // On the host: callers it admitted that have not yet entered the game, with their deadlines.
  std::map<std::uint32_t, std::unique_ptr<asio::steady_timer>> entering_;
  std::string sessionName_;
  std::optional<LinkDialer::Target> found_;
  JoinPtr join_;

  PeerInbox inbox_;
  // Guards what the owner's thread reads of the session's state.
  mutable std::mutex stateMutex_;
  std::set<std::uint32_t> knownIds_;
  bool live_ = false;
  std::string playerName_;
  std::string lastFailure_;  // one of the peer_failure texts
  std::string lastReason_;
  std::atomic<std::uint32_t> localId_{0};
  std::atomic<bool> isHost_{false};
  std::atomic<std::uint32_t> hostId_{0};
  std::atomic<std::uint16_t> boundPort_{0};
  bool initialized_ = false;
};

NetworkPeer::~NetworkPeer() {
  inbox_.Silence();
  if (!thread_.joinable()) return;
  asio::post(io_, [this] {
    CloseAll();
    io_.stop();
  });
  thread_.join();
}

bool NetworkPeer::Initialize() {
  if (initialized_) return true;
  try {
    thread_ = std::thread([this] { io_.run(); });
  } catch (const std::system_error& error) {
    return Report(peer_failure::kInitializing, error.what());
  }
  initialized_ = true;
  return true;
}

bool NetworkPeer::SetPlayerName(std::string_view name) {
  const std::lock_guard lock(stateMutex_);
  playerName_ = std::string(name.substr(0, kMaxPlayerNameBytes));
  return true;
}

std::string NetworkPeer::LocalName() const {
  const std::lock_guard lock(stateMutex_);
  return playerName_;
}

bool NetworkPeer::Host(std::string_view sessionName) {
  if (!initialized_) return Report(peer_failure::kHosting, peer_reason::kNotInitialized);
  const std::string error = RunOnSession(
      [this, name = std::string(sessionName.substr(0, kMaxSessionNameBytes))](const Finish& finish) {
        if (roster_.LocalId() != 0) return finish(std::string(peer_reason::kAlreadyOpen));
        if (const std::string error = OpenAcceptor(settings_.port); !error.empty()) return finish(error);
        sessionName_ = name;
        roster_.Start(kFirstPlayerId, kFirstPlayerId, kFirstPlayerId + 1);
        GoLive();
        finish({});
      },
      settings_.connectTimeoutMs);
  return Report(peer_failure::kHosting, error);
}

bool NetworkPeer::EnumerateHosts(std::string_view hostName) {
  if (!initialized_) return Report(peer_failure::kEnumerating, peer_reason::kNotInitialized);
  const std::string error = RunOnSession(
      [this, host = std::string(hostName)](const Finish& finish) { Search(host, finish); }, settings_.connectTimeoutMs);
  return Report(peer_failure::kEnumerating, error);
}

bool NetworkPeer::Connect() {
  if (!initialized_) return Report(peer_failure::kConnecting, peer_reason::kNotInitialized);
  const std::string error = RunOnSession(
      [this](const Finish& finish) {
        if (!found_) return finish(std::string(peer_reason::kNoSessionFound));
        Join(finish);
      },
      settings_.connectTimeoutMs);
  return Report(error == peer_reason::kNoSessionFound ? peer_failure::kNoHost : peer_failure::kConnecting, error);
}

bool NetworkPeer::SendTo(std::uint32_t playerId, std::string_view text) {
  std::string_view refusal;
  if (text.find('\0') != std::string_view::npos) refusal = peer_reason::kHoldsNul;
  // The receiver would drop a frame above the cap, and this computer with it.
  if (text.size() >= settings_.maxFrameBytes) refusal = peer_reason::kTooLong;
  {
    const std::lock_guard lock(stateMutex_);
    if (!live_)
      refusal = peer_reason::kNotLive;
    else if (playerId != 0 && knownIds_.count(playerId) == 0)
      refusal = peer_reason::kUnknownPlayer;
  }
  if (!refusal.empty()) return Report(peer_failure::kSending, refusal);
  asio::post(io_, [this, playerId, text = std::string(text)] { Deliver(playerId, text); });
  return true;
}

void NetworkPeer::EnteredGame(std::uint32_t playerId) {
  asio::post(io_, [this, playerId] { entering_.erase(playerId); });
}

std::string NetworkPeer::LastError() const {
  const std::lock_guard lock(stateMutex_);
  return lastFailure_ + lastReason_;
}

std::string NetworkPeer::LastReason() const {
  const std::lock_guard lock(stateMutex_);
  return lastReason_;
}

std::string NetworkPeer::RunOnSession(std::function<void(Finish)> work, unsigned limitMs) {
  auto result = std::make_shared<std::promise<std::string>>();
  auto finished = std::make_shared<bool>(false);
  std::future<std::string> answer = result->get_future();
  asio::post(io_, [work = std::move(work), result, finished] {
    work([result, finished](const std::string& error) {
      if (!std::exchange(*finished, true)) result->set_value(error);
    });
  });
  if (answer.wait_for(std::chrono::milliseconds(limitMs + kCallerWaitMarginMs)) != std::future_status::ready)
    return std::string(peer_reason::kTimedOut);
  return answer.get();
}

bool NetworkPeer::Report(std::string_view failure, std::string_view reason) {
  if (reason.empty()) return true;
  std::printf("%.*s%.*s\n", static_cast<int>(failure.size()), failure.data(), static_cast<int>(reason.size()),
              reason.data());
  std::fflush(stdout);
  const std::lock_guard lock(stateMutex_);
  lastFailure_ = failure;
  lastReason_ = reason;
  return false;
}

std::string NetworkPeer::OpenAcceptor(std::uint16_t port) {
  std::error_code error;
  const asio::ip::address address = settings_.bindAddress.empty()
                                        ? asio::ip::address(asio::ip::address_v4::any())
                                        : asio::ip::make_address(settings_.bindAddress, error);
  if (error) return error.message();
  const asio::ip::tcp::endpoint endpoint(address, port);
  asio::ip::tcp::acceptor acceptor(io_);
  if (!acceptor.open(endpoint.protocol(), error) &&
      !acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true), error) && !acceptor.bind(endpoint, error) &&
      !acceptor.listen(asio::socket_base::max_listen_connections, error)) {
    boundPort_ = acceptor.local_endpoint(error).port();
    acceptor_.emplace(std::move(acceptor));
  }
  return error ? error.message() : std::string();
}

void NetworkPeer::GoLive() {
  localId_ = roster_.LocalId();
  hostId_ = roster_.HostId();
  isHost_ = HostsHere();
  PublishRoster();
  AcceptNext();
}

void NetworkPeer::AcceptNext() {
  acceptor_->async_accept([this](std::error_code error, asio::ip::tcp::socket socket) {
    if (!acceptor_ || !acceptor_->is_open()) return;
    if (!error) Introduce(std::move(socket));
    AcceptNext();
  });
}

void NetworkPeer::Introduce(asio::ip::tcp::socket socket) {
  // Until the computer at the other end is admitted, it gets a small frame cap and a short
  // time to say what it wants, and only so many such connections are kept, fewer from one
  // address.
  std::error_code ignored;
  const asio::ip::address from = socket.remote_endpoint(ignored).address();
  if (introductions_.size() >= kIntroductionsPerPlayer * settings_.maxPlayers ||
      PendingFrom(from) >= kIntroductionsPerAddress) {
    socket.close(ignored);
    return;
  }
  const PeerLink::Limits firstFrame{std::min(kMaxFirstFrameBytes, settings_.maxFrameBytes),
                                    settings_.firstFrameTimeoutMs};
  auto link = std::make_shared<PeerLink>(std::move(socket), tls_.Context(), tls_.Secure(), firstFrame);
  introductions_.insert(link);
  link->Start(
      asio::ssl::stream_base::server,
      [this, weak = std::weak_ptr<PeerLink>(link)](std::error_code error) {
        const LinkPtr started = weak.lock();
        if (!started) return;
        if (error)
          introductions_.erase(started);
        else
          started->AwaitFrame();
      },
      [this](const LinkPtr& link, SessionFrame frame) { OnFirstFrame(link, std::move(frame)); },
      [this](const LinkPtr& link, const std::string&) { introductions_.erase(link); });
}

std::size_t NetworkPeer::PendingFrom(const asio::ip::address& address) const {
  const auto isFrom = [&address](const LinkPtr& link) { return link->RemoteAddress() == address; };
  std::size_t pending = static_cast<std::size_t>(std::count_if(introductions_.begin(), introductions_.end(), isFrom));
  for (const auto& [id, hello] : awaitingAnnouncement_) pending += isFrom(hello.link) ? 1 : 0;
  return pending;
}

void NetworkPeer::OnFirstFrame(const LinkPtr& link, SessionFrame frame) {
  introductions_.erase(link);
  PayloadReader reader(frame.payload);
  const bool ofThisGame = reader.String(kSessionGameId.size()) == kSessionGameId;
  switch (frame.kind) {
    case FrameKind::FindSession:
    case FrameKind::Join:
    case FrameKind::Hello:
      if (!ofThisGame) return link->SendAndClose(FrameKind::Refused, Refusal(peer_reason::kOtherGame));
      break;
    default: return link->Close();
  }
  if (frame.kind == FrameKind::FindSession) return AnswerSearch(link, reader);
  if (frame.kind == FrameKind::Join) return AdmitCaller(link, reader);
  AcceptIntroduction(link, reader);
}

void NetworkPeer::AnswerSearch(const LinkPtr& link, PayloadReader& reader) {
  if (!reader.Finished()) return link->Close();
  if (!HostsHere()) return link->SendAndClose(FrameKind::Refused, Refusal(peer_reason::kNotHost));
  link->SendAndClose(FrameKind::SessionFound, PayloadWriter().String(sessionName_).Bytes());
}

void NetworkPeer::AdmitCaller(const LinkPtr& link, PayloadReader& reader) {
  const std::optional<std::string> name = reader.String(kMaxPlayerNameBytes);
  const std::optional<std::uint32_t> port = reader.Number();
  if (!name || !port || *port > 0xFFFF || !reader.Finished()) return link->Close();
  if (!HostsHere()) return link->SendAndClose(FrameKind::Refused, Refusal(peer_reason::kNotHost));
  if (roster_.PlayerCount() >= settings_.maxPlayers)
    return link->SendAndClose(FrameKind::Refused, Refusal(peer_reason::kSessionFull));
  std::optional<std::string> token = NewSessionToken();
  if (!token) return link->SendAndClose(FrameKind::Refused, Refusal(peer_reason::kNoToken));
  SessionMember member{.id = roster_.AssignId(),
                       .name = *name,
                       .address = link->RemoteAddress().to_string(),
                       .port = static_cast<std::uint16_t>(*port),
                       .link = link,
                       .token = std::move(*token)};
  // The players learn of the newcomer, with its token, before it can say hello to them: they
  // take a hello only from a newcomer the host admitted.
  const std::string announcement =
      PayloadWriter().Number(member.id).String(member.name).Number(member.port).String(member.token).Bytes();
  for (const auto& [id, listed] : roster_.Members()) listed.link->Send(FrameKind::Newcomer, announcement);
  // The newcomer is admitted before the welcome leaves: once the caller holds its id, this
  // computer already knows it.
  const std::string welcome = WelcomeFor(member);
  const std::uint32_t id = member.id;
  Admit(std::move(member));
  link->Send(FrameKind::Welcome, welcome);
  AwaitEntry(id);
}

void NetworkPeer::AcceptIntroduction(const LinkPtr& link, PayloadReader& reader) {
  std::optional<SessionMember> hello = ReadNewcomer(reader);
  if (!hello || !reader.Finished() || roster_.LocalId() == 0 || roster_.Knows(hello->id)) return link->Close();
  hello->address = link->RemoteAddress().to_string();
  hello->link = link;
  const auto announced = announced_.find(hello->id);
  if (announced != announced_.end()) {
    // A hello that is not the newcomer's leaves the announcement to the newcomer.
    if (!AsAnnounced(*hello, announced->second)) return link->Close();
    announced_.erase(announced);
    return Greet(std::move(*hello));
  }
  // A newcomer reaches the host by a join alone. Elsewhere the host's announcement of a new id
  // may still be on its way; an id already handed out was announced or is not a newcomer's.
  if (HostsHere() || hello->id < roster_.NextId() || awaitingAnnouncement_.size() >= settings_.maxPlayers)
    return link->Close();
  AwaitAnnouncement(std::move(*hello));
}

void NetworkPeer::AwaitAnnouncement(SessionMember hello) {
  const LinkPtr link = hello.link;
  // The newcomer says nothing more until it is answered; the link's first-frame time-out
  // bounds the wait.
  link->Rebind(
      [this](const LinkPtr& waiting, SessionFrame) {
        waiting->Close();
        ForgetWaitingHello(waiting);
      },
      [this](const LinkPtr& waiting, const std::string&) { ForgetWaitingHello(waiting); });
  awaitingAnnouncement_.emplace(hello.id, std::move(hello));
  link->AwaitFrame();
}

void NetworkPeer::ForgetWaitingHello(const LinkPtr& link) {
  std::erase_if(awaitingAnnouncement_, [&link](const auto& waiting) { return waiting.second.link == link; });
}

void NetworkPeer::Greet(SessionMember newcomer) {
  const LinkPtr link = newcomer.link;
  const std::string answer = HelloFrom(roster_.LocalId(), newcomer.token);
  Admit(std::move(newcomer));
  link->Send(FrameKind::Hello, answer);
}

void NetworkPeer::OnNewcomer(std::uint32_t senderId, const std::string& payload) {
  PayloadReader reader(payload);
  std::optional<SessionMember> announced = ReadNewcomer(reader);
  if (!announced || !reader.Finished()) return RemoveMember(senderId);
  // Only the host admits; an announcement from another player is not taken.
  if (senderId != roster_.HostId() || roster_.Knows(announced->id)) return;
  roster_.NoteId(announced->id);
  // Of the hellos that came before it, the newcomer's is greeted and the others are closed.
  const auto [first, last] = awaitingAnnouncement_.equal_range(announced->id);
  std::optional<SessionMember> newcomer;
  for (auto waiting = first; waiting != last; ++waiting) {
    if (!newcomer && AsAnnounced(waiting->second, *announced))
      newcomer = std::move(waiting->second);
    else
      waiting->second.link->Close();
  }
  awaitingAnnouncement_.erase(first, last);
  if (newcomer) {
    newcomer->link->StopAwaiting();
    return Greet(std::move(*newcomer));
  }
  // The oldest announcements go first: a newcomer that never came needs no place.
  if (announced_.size() >= settings_.maxPlayers) announced_.erase(announced_.begin());
  announced_.emplace(announced->id, std::move(*announced));
}

void NetworkPeer::OnHostMoved(std::uint32_t senderId, const std::string& payload) {
  PayloadReader reader(payload);
  const std::optional<std::uint32_t> oldHost = reader.Number();
  if (!oldHost || !reader.Finished()) return RemoveMember(senderId);
  // The new host saw the old one leave before this computer did: it leaves here as well, so
  // that the migration is announced before anything the new host sends. A computer that
  // already knows, or that would elect another player, ignores it.
  if (*oldHost != roster_.HostId() || *oldHost == roster_.LocalId() || senderId != roster_.Successor()) return;
  RemoveMember(*oldHost);
}

std::string NetworkPeer::WelcomeFor(const SessionMember& newcomer) const {
  PayloadWriter welcome;
  welcome.Number(newcomer.id).String(newcomer.token).Number(roster_.HostId()).Number(roster_.NextId());
  welcome.Number(static_cast<std::uint32_t>(roster_.PlayerCount()));
  // An empty address stands for the address the caller reached this computer at.
  welcome.Number(roster_.LocalId()).String(LocalName()).String("").Number(boundPort_);
  for (const auto& [memberId, member] : roster_.Members())
    welcome.Number(memberId).String(member.name).String(member.address).Number(member.port);
  return welcome.Bytes();
}

std::string NetworkPeer::HelloFrom(std::uint32_t id, std::string_view token) const {
  return PayloadWriter().String(kSessionGameId).Number(id).String(LocalName()).Number(boundPort_).String(token).Bytes();
}

void NetworkPeer::Admit(SessionMember member) {
  const PeerPlayer player{member.id, member.name};
  member.link->playerId = member.id;
  member.link->SetLimits(Limits());
  member.link->Rebind([this](const LinkPtr& link, SessionFrame frame) { OnMemberFrame(link, std::move(frame)); },
                      [this](const LinkPtr& link, const std::string&) { RemoveMember(link->playerId); });
  roster_.Add(std::move(member));
  PublishRoster();
  inbox_.PushPlayer(PeerEvent::PlayerJoined, player);
}

void NetworkPeer::AwaitEntry(std::uint32_t id) {
  auto deadline = std::make_unique<asio::steady_timer>(io_, std::chrono::milliseconds(settings_.enterGameTimeoutMs));
  deadline->async_wait([this, id](std::error_code error) {
    if (!error) OnEntryDue(id);
  });
  entering_[id] = std::move(deadline);
}

void NetworkPeer::OnEntryDue(std::uint32_t id) {
  if (entering_.count(id) == 0) return;
  // The caller's request to enter may still wait for the owner, who has not yet had its say.
  if (inbox_.HoldsTextFrom(id)) return AwaitEntry(id);
  RemoveMember(id);
}

void NetworkPeer::OnMemberFrame(const LinkPtr& link, SessionFrame frame) {
  switch (frame.kind) {
    case FrameKind::Text: return Receive(link->playerId, std::move(frame.payload));
    case FrameKind::Newcomer: return OnNewcomer(link->playerId, frame.payload);
    case FrameKind::HostMoved: return OnHostMoved(link->playerId, frame.payload);
    // A player already in the session has nothing else to say: it breaks the protocol.
    default: return RemoveMember(link->playerId);
  }
}

void NetworkPeer::Receive(std::uint32_t senderId, std::string text) {
  if (!inbox_.PushMessage({senderId, std::move(text)})) return;
  if (const SessionMember* sender = roster_.Find(senderId)) sender->link->PauseReading();
}

void NetworkPeer::ResumeReadingFrom(std::uint32_t senderId) {
  if (const SessionMember* sender = roster_.Find(senderId)) sender->link->ResumeReading();
}

void NetworkPeer::RemoveMember(std::uint32_t id) {
  entering_.erase(id);
  std::optional<SessionMember> member = roster_.Remove(id);
  if (!member) return;
  member->link->Close();
  PublishRoster();
  inbox_.PushPlayer(PeerEvent::PlayerLeft, {member->id, member->name});
  if (id != roster_.HostId()) return;
  hostId_ = roster_.ElectHost();
  isHost_ = HostsHere();
  inbox_.AnnounceHostMigration();
  if (!isHost_) return;
  const std::string oldHost = PayloadWriter().Number(id).Bytes();
  for (const auto& [memberId, member] : roster_.Members()) member.link->Send(FrameKind::HostMoved, oldHost);
}

void NetworkPeer::PublishRoster() {
  const std::lock_guard lock(stateMutex_);
  knownIds_.clear();
  for (const auto& [id, member] : roster_.Members()) knownIds_.insert(id);
  live_ = true;
}

void NetworkPeer::Deliver(std::uint32_t playerId, const std::string& text) {
  for (const auto& [id, member] : roster_.Members())
    if (playerId == 0 || playerId == id) member.link->Send(FrameKind::Text, text);
}

void NetworkPeer::Search(const std::string& hostName, Finish finish) {
  const LinkDialer::Target target{hostName, settings_.port};
  LinkDialer::Dial(
      io_, tls_, Limits(), target, settings_.connectTimeoutMs,
      [this, finish, target](const LinkPtr& link, SessionFrame frame) {
        link->Close();
        if (frame.kind == FrameKind::Refused) return finish(ReasonIn(frame));
        PayloadReader reader(frame.payload);
        const std::optional<std::string> name = reader.String(kMaxSessionNameBytes);
        if (frame.kind != FrameKind::SessionFound || !name || !reader.Finished())
          return finish(std::string(peer_reason::kNoSessionFound));
        found_ = target;
        finish({});
      },
      [finish](const LinkPtr&, const std::string&) { finish(std::string(peer_reason::kHostClosed)); },
      [finish](const LinkPtr& link, const std::string& error) {
        if (!link) return finish(error);
        link->Send(FrameKind::FindSession, PayloadWriter().String(kSessionGameId).Bytes());
        link->AwaitFrame();
      });
}

void NetworkPeer::Join(Finish finish) {
  if (roster_.LocalId() != 0 || join_) return finish(std::string(peer_reason::kAlreadyOpen));
  // A caller listens at the session's port where it can, so that newcomers find it there
  // should it become the host; another program (or a host on this computer) may hold it.
  if (OpenAcceptor(settings_.port).empty()) {
  } else if (const std::string error = OpenAcceptor(0); !error.empty()) {
    return finish(error);
  }
  auto join = std::make_shared<JoinProgress>(io_);
  join_ = join;
  join->finish = std::move(finish);
  join->timer.expires_after(std::chrono::milliseconds(settings_.connectTimeoutMs));
  join->timer.async_wait([this, join](std::error_code error) {
    if (!error) FailJoin(join, std::string(peer_reason::kTimedOut));
  });
  const std::string request = PayloadWriter().String(kSessionGameId).String(LocalName()).Number(boundPort_).Bytes();
  LinkDialer::Dial(
      io_, tls_, Limits(), *found_, settings_.connectTimeoutMs,
      [this, join](const LinkPtr& link, SessionFrame frame) { OnJoinAnswer(join, link, std::move(frame)); },
      [this, join](const LinkPtr&, const std::string&) { FailJoin(join, std::string(peer_reason::kHostClosed)); },
      [this, join, request](const LinkPtr& link, const std::string& error) {
        if (!link) return FailJoin(join, error);
        join->hostLink = link;
        if (join->done) return link->Close();
        link->Send(FrameKind::Join, request);
        link->AwaitFrame();
      });
}

void NetworkPeer::OnJoinAnswer(const JoinPtr& join, const LinkPtr& link, SessionFrame frame) {
  if (join->welcomed) {
    // The host may speak to the newcomer, and admit the next caller, before the others have
    // answered it.
    if (frame.kind == FrameKind::Text) {
      if (!KeepEarlyText(join, join->hostId, std::move(frame.payload))) FailJoin(join, "the host sent too much");
      return;
    }
    if (frame.kind == FrameKind::Newcomer && join->announcements.size() < settings_.maxPlayers)
      return join->announcements.push_back(std::move(frame.payload));
    return FailJoin(join, "the host broke the protocol");
  }
  if (frame.kind == FrameKind::Refused) return FailJoin(join, ReasonIn(frame));
  if (frame.kind != FrameKind::Welcome || !ReadWelcome(join, frame))
    return FailJoin(join, "the host's answer could not be read");
  join->welcomed = true;
  join->members.front().link = link;
  join->introduced.insert(join->hostId);
  if (join->introduced.size() == join->members.size()) return CompleteJoin(join);
  for (const SessionMember& member : join->members)
    if (member.id != join->hostId) IntroduceTo(join, member);
}

bool NetworkPeer::ReadWelcome(const JoinPtr& join, const SessionFrame& frame) {
  PayloadReader reader(frame.payload);
  const std::optional<std::uint32_t> localId = reader.Number();
  const std::optional<std::string> token = reader.String(kSessionTokenBytes);
  const std::optional<std::uint32_t> hostId = reader.Number();
  const std::optional<std::uint32_t> nextId = reader.Number();
  const std::optional<std::uint32_t> count = reader.Number();
  if (!localId || !token || token->size() != kSessionTokenBytes || !hostId || !nextId || !count ||
      !IsPlayerId(*localId) || *count > settings_.maxPlayers)
    return false;
  std::set<std::uint32_t> ids{*localId};
  for (std::uint32_t i = 0; i < *count; ++i) {
    std::optional<SessionMember> member = ReadMember(reader, true);
    if (!member || !ids.insert(member->id).second) return false;
    join->members.push_back(std::move(*member));
  }
  // The host lists itself first, at the address the caller reached it at.
  if (!reader.Finished() || join->members.empty() || join->members.front().id != *hostId) return false;
  join->members.front().address = found_->host;
  join->members.front().port = found_->port;
  join->localId = *localId;
  join->token = *token;
  join->hostId = *hostId;
  join->nextId = *nextId;
  return true;
}

void NetworkPeer::IntroduceTo(const JoinPtr& join, const SessionMember& member) {
  const std::uint32_t memberId = member.id;
  LinkDialer::Dial(
      io_, tls_, Limits(), {member.address, member.port}, settings_.connectTimeoutMs,
      [this, join, memberId](const LinkPtr&, SessionFrame frame) {
        OnIntroductionAnswer(join, memberId, std::move(frame));
      },
      [this, join](const LinkPtr&, const std::string& reason) { FailJoin(join, reason); },
      [this, join, memberId](const LinkPtr& link, const std::string& error) {
        if (!link) return FailJoin(join, "player " + std::to_string(memberId) + " could not be reached: " + error);
        for (SessionMember& listed : join->members)
          if (listed.id == memberId) listed.link = link;
        if (join->done) return link->Close();
        link->Send(FrameKind::Hello, HelloFrom(join->localId, join->token));
        link->AwaitFrame();
      });
}

void NetworkPeer::OnIntroductionAnswer(const JoinPtr& join, std::uint32_t memberId, SessionFrame frame) {
  const std::string player = "player " + std::to_string(memberId);
  if (join->introduced.count(memberId) > 0) {
    if (frame.kind != FrameKind::Text) return FailJoin(join, player + " broke the protocol");
    if (!KeepEarlyText(join, memberId, std::move(frame.payload))) FailJoin(join, player + " sent too much");
    return;
  }
  PayloadReader reader(frame.payload);
  const bool ofThisGame = reader.String(kSessionGameId.size()) == kSessionGameId;
  const std::optional<SessionMember> answer = ReadNewcomer(reader);
  // The answer gives back the token: the player heard of this computer from the host.
  if (frame.kind != FrameKind::Hello || !ofThisGame || !answer || answer->id != memberId ||
      !SameSessionToken(answer->token, join->token) || !reader.Finished())
    return FailJoin(join, player + " did not answer as listed");
  join->introduced.insert(memberId);
  if (join->introduced.size() == join->members.size()) CompleteJoin(join);
}

bool NetworkPeer::KeepEarlyText(const JoinPtr& join, std::uint32_t senderId, std::string text) {
  join->earlyBytes += text.size();
  if (join->earlyBytes > settings_.maxQueuedBytes) return false;
  join->earlyTexts.push_back({senderId, std::move(text)});
  return true;
}

void NetworkPeer::CompleteJoin(const JoinPtr& join) {
  join->done = true;
  join->timer.cancel();
  join_.reset();
  roster_.Start(join->localId, join->hostId, join->nextId);
  for (SessionMember& member : join->members) Admit(std::move(member));
  for (ReceivedMessage& text : join->earlyTexts) Receive(text.senderId, std::move(text.text));
  GoLive();
  // Before any hello of those newcomers is accepted here.
  for (const std::string& announcement : join->announcements) OnNewcomer(join->hostId, announcement);
  join->finish({});
}

void NetworkPeer::FailJoin(const JoinPtr& join, const std::string& error) {
  if (join->done) return;
  join->done = true;
  join->timer.cancel();
  if (join_ == join) join_.reset();
  // The links' handlers hold the join: closing and unbinding them frees it.
  for (SessionMember& member : join->members)
    if (member.link) member.link->Rebind(nullptr, nullptr), member.link->Close();
  if (join->hostLink) join->hostLink->Rebind(nullptr, nullptr), join->hostLink->Close();
  join->members.clear();
  join->hostLink.reset();
  std::error_code ignored;
  if (acceptor_) acceptor_->close(ignored);
  acceptor_.reset();
  boundPort_ = 0;
  join->finish(error);
}

void NetworkPeer::CloseAll() {
  if (join_) FailJoin(join_, std::string(peer_reason::kNotLive));
  std::error_code ignored;
  if (acceptor_) acceptor_->close(ignored);
  roster_.Clear();
  entering_.clear();
  for (const LinkPtr& link : introductions_) link->Close();
  introductions_.clear();
  for (auto& [id, hello] : awaitingAnnouncement_) hello.link->Close();
  awaitingAnnouncement_.clear();
}

}  // namespace

std::unique_ptr<DirectPlayPeer> CreateNetworkPeer(PeerEventSink& owner, PeerSettings settings) {
  return std::make_unique<NetworkPeer>(owner, std::move(settings));
}
