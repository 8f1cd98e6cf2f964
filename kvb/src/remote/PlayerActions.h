#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/remote/RemoteContext.h"

class Control;
class Item;
class MessageReader;

// The messages between the players of a session and the reports they see: one type per
// opcode with its encoder, its decoder (reads and checks every field, changing nothing; a
// failure leaves the reader failed with the reason) and its effect.

// 'A': the turn timer's minutes, 0 for none.
struct TurnTimerAction {
  int minutes = 0;

  static std::string Encode(int minutes);
  static TurnTimerAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'z': the turn timer's last minute has begun.
struct TimerWarningAction {
  static std::string Encode();
  static TimerWarningAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'B': a report at a hex; one line goes up as a label, more open the report.
struct ReportAction {
  HexCoor hex;
  std::string text;

  static std::string Encode(HexCoor hex, std::string_view text);
  static ReportAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'm': a message shown as a report.
struct MessageAction {
  std::string text;

  static std::string Encode(std::string_view text);
  static MessageAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'n': the phase's command report for a side.
struct CommandReportAction {
  int side = 0;
  std::string text;

  static std::string Encode(int side, std::string_view text);
  static CommandReportAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'c': a chat line, for everyone or the sender's side only.
struct ChatAction {
  bool sideOnly = false;
  bool senderSameSide = false;  // the sender is the host or plays the host's side
  std::string line;

  static std::string Encode(bool sideOnly, bool senderSameSide, std::string_view line);
  static ChatAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'd': the host entered a player on a side.
struct PlayerInfoAction {
  int side = 0;
  std::uint32_t playerId = 0;
  std::string name;

  static std::string Encode(int side, std::uint32_t playerId, std::string_view name);
  static PlayerInfoAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'e': a caller asks to join, on the host's side (0) or the other (1).
struct JoinRequestAction {
  std::uint32_t playerId = 0;
  int side = 0;
  std::string name;

  static std::string Encode(std::uint32_t playerId, int side, std::string_view name);
  static JoinRequestAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'j': the player has ended the phase.
struct PlayerReadyAction {
  std::uint32_t playerId = 0;

  static std::string Encode(std::uint32_t playerId);
  static PlayerReadyAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'k': the network encryption key.
struct EncryptionKeyAction {
  std::string key;

  static std::string Encode(std::string_view key);
  static EncryptionKeyAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'q': the sender changed sides with the other players.
struct SidesSwappedAction {
  static std::string Encode();
  static SidesSwappedAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 't': the organisations a player of a side commands.
struct OrgAssignmentsAction {
  int side = 0;
  std::uint32_t playerId = 0;
  std::vector<const Item*> organisations;

  static std::string Encode(const Control& game, int side, std::uint32_t playerId,
                            const std::vector<const Item*>& organisations);
  static OrgAssignmentsAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'u': the host moved a player to a side.
struct SideChangeAction {
  int side = 0;
  std::uint32_t playerId = 0;
  std::string name;

  static std::string Encode(int side, std::uint32_t playerId, std::string_view name);
  static SideChangeAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'y': the player at the 1-based position of the side's list became its Commander.
struct CommanderAction {
  int position = 0;
  int side = 0;

  static std::string Encode(int position, int side);
  static CommanderAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};
