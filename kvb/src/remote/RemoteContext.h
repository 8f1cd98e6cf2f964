#pragma once

#include <string>

#include "kvb/src/remote/MessageOrigin.h"

class ActionSender;
class Control;
class PlayerRoster;
class RemoteView;
struct RemoteSession;

// What applying a remote message works on: the game, the remote-play state, the player
// lists, the window's view of them, the sender for the answers some messages call for, and
// where the message being applied came from.
struct RemoteContext {
  Control& game;
  RemoteSession& session;
  PlayerRoster& players;
  RemoteView& view;
  ActionSender& sender;
  MessageOrigin origin = MessageOrigin::Log();
};

// What applying a decoded message did.
struct ActionResult {
  std::string error;        // empty when it applied; else why the game could not take it
  bool labelShown = false;  // a report went up as a label at its hex
};
