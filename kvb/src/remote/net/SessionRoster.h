#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "kvb/src/remote/net/PeerLink.h"

// Another player of the session and the link to it.
struct SessionMember {
  std::uint32_t id = 0;
  std::string name;
  std::string address;     // where it listens, as the host saw it
  std::uint16_t port = 0;  // the port it listens on
  std::shared_ptr<PeerLink> link;
  // A newcomer's token, while the players learn of it: the host's announcement and the
  // newcomer's hello carry it.
  std::string token;
};

// Who is in the session as this computer sees it: the local player, the others with their
// links, the host, and the next id a host hands out. Ids grow with the order of joining and
// are never handed out twice: every computer keeps the next id above every id it has seen, so
// a new host goes on where the old one stopped.
class SessionRoster {
public:
  void Start(std::uint32_t localId, std::uint32_t hostId, std::uint32_t nextId);

  std::uint32_t LocalId() const { return localId_; }
  std::uint32_t HostId() const { return hostId_; }
  std::uint32_t NextId() const { return nextId_; }
  // Counts the local player.
  std::size_t PlayerCount() const { return members_.size() + 1; }
  const std::map<std::uint32_t, SessionMember>& Members() const { return members_; }
  bool Knows(std::uint32_t id) const { return id == localId_ || members_.count(id) > 0; }
  // The other player with the id; none when it is not in the session.
  const SessionMember* Find(std::uint32_t id) const;

  std::uint32_t AssignId() { return nextId_++; }
  // Keeps the next id above one the host handed out.
  void NoteId(std::uint32_t id);
  void Add(SessionMember member);
  std::optional<SessionMember> Remove(std::uint32_t id);
  // The player who would host after the host: the other one who joined first.
  std::uint32_t Successor() const;
  // The remaining player who joined first becomes the host; answers its id.
  std::uint32_t ElectHost();
  // Closes every link and forgets every player.
  void Clear();

private:
  std::uint32_t localId_ = 0;
  std::uint32_t hostId_ = 0;
  std::uint32_t nextId_ = 1;
  std::map<std::uint32_t, SessionMember> members_;
};
