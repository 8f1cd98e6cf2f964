/*
 * Keeps the other players in a map by id and the next id above every id noted, so that the lowest
 * id left marks the earliest joiner when a new host is chosen.
 */
#include "kvb/src/remote/net/SessionRoster.h"

#include <algorithm>
#include <utility>

void SessionRoster::Start(std::uint32_t localId, std::uint32_t hostId, std::uint32_t nextId) {
  localId_ = localId;
  hostId_ = hostId;
  // Local id 3, host id 1 and nextId 2 give 4.
  nextId_ = std::max({nextId, localId + 1, hostId + 1});
}

void SessionRoster::NoteId(std::uint32_t id) { nextId_ = std::max(nextId_, id + 1); }

void SessionRoster::Add(SessionMember member) {
  NoteId(member.id);
  const std::uint32_t id = member.id;
  members_[id] = std::move(member);
}

const SessionMember* SessionRoster::Find(std::uint32_t id) const {
  const auto found = members_.find(id);
  return found == members_.end() ? nullptr : &found->second;
}

std::optional<SessionMember> SessionRoster::Remove(std::uint32_t id) {
  const auto found = members_.find(id);
  if (found == members_.end()) return std::nullopt;
  SessionMember member = std::move(found->second);
  members_.erase(found);
  return member;
}

std::uint32_t SessionRoster::Successor() const {
  // members_ holds only the others, so the search starts from the local id: local 4, host 1 and
  // others 2 and 5 give 2.
  std::uint32_t successor = localId_;
  for (const auto& [id, member] : members_)
    if (id != hostId_) successor = std::min(successor, id);
  return successor;
}

std::uint32_t SessionRoster::ElectHost() {
  hostId_ = Successor();
  return hostId_;
}

void SessionRoster::Clear() {
  // Close calls no close handler, so none can change the map during this walk.
  for (auto& [id, member] : members_)
    if (member.link) member.link->Close();
  members_.clear();
}
