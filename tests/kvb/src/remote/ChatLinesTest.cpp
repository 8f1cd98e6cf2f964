/*
 * Checks chat from the composed line to the players who receive it. ComposeChatLine puts the
 * sender's name before the text, AppendToChatHistory joins lines within a length limit, and
 * SendChatLine picks the addressees from the roster and the session. The sending case records
 * messages in an AddressedTransport, so both the addressee and the encoded text are compared.
 */
#include "kvb/src/remote/ChatLines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvb/src/remote/ActionSender.h"
#include "kvb/src/remote/PlayerActions.h"
#include "kvb/src/remote/PlayerRoster.h"
#include "kvb/src/remote/RemoteSession.h"
#include "tests/kvb/src/remote/AddressedTransport.h"
#include "tests/kvb/src/remote/RemoteTestHelpers.h"

namespace {

TEST(ChatLines, TheLineNamesTheSenderInBracketsForTheOwnSideOnly) {
  EXPECT_EQ(ComposeChatLine("Host", "advance now", false), "Host: advance now");
  EXPECT_EQ(ComposeChatLine("Host", "advance now", true), "(Host): advance now");
  const std::string longText(player_field::kMaxChatTextLength + 10, 'x');
  // The text is cut to its limit, but the name is not counted in it: the 3 is the length of "A: ".
  EXPECT_EQ(ComposeChatLine("A", longText, false).size(), 3 + player_field::kMaxChatTextLength);
}

// Lines are joined by CR LF; a history past the limit keeps only its last characters.
TEST(ChatLines, TheHistoryKeepsItsLastCharacters) {
  EXPECT_EQ(AppendToChatHistory("", "first"), "first");
  EXPECT_EQ(AppendToChatHistory("first", "second"), "first\r\nsecond");

  // Leaves room for four characters: CR LF and "bc" fill the limit exactly, while CR LF and
  // "bcdefg" need eight and push out the four oldest.
  const std::string full(kMaxChatHistoryLength - 4, 'a');
  const std::string exact = AppendToChatHistory(full, "bc");
  EXPECT_EQ(exact.size(), kMaxChatHistoryLength);
  EXPECT_EQ(exact.substr(0, 3), "aaa") << "a history of exactly the limit loses nothing";

  const std::string trimmed = AppendToChatHistory(full, "bcdefg");
  EXPECT_EQ(trimmed.size(), kMaxChatHistoryLength);
  EXPECT_TRUE(trimmed.ends_with("\r\nbcdefg"));
  EXPECT_EQ(trimmed.find(std::string(full.size(), 'a')), std::string::npos) << "the oldest characters went";

  // A line longer than the limit is itself cut to its last characters, so neither "old" nor the
  // line break remains.
  const std::string huge(3 * kMaxChatHistoryLength, 'z');
  EXPECT_EQ(AppendToChatHistory("old", huge), std::string(kMaxChatHistoryLength, 'z'));
}

// A line for everyone goes to every player at once; a side-only line goes to each other
// player of the sender's side and never to the other side's computers.
TEST(ChatLines, ASideOnlyLineGoesOnlyToTheOtherPlayersOfTheOwnSide) {
  const Control& game = RemoteTestGame();
  PlayerRoster roster;
  // The numbers are the side and then the player's id, so Host, Ally and Friend share side 0.
  roster.AddPlayer(game, "Host", 0, 1);
  roster.AddPlayer(game, "Ally", 0, 2);
  roster.AddPlayer(game, "Enemy", 1, 3);
  roster.AddPlayer(game, "Friend", 0, 4);
  RemoteSession session;
  session.mode = ModemMode::NetworkHost;
  session.localPlayerId = 1;
  session.sameSide = true;
  AddressedTransport transport;
  ActionSender sender(session);
  sender.SetTransport(&transport);

  ASSERT_TRUE(SendChatLine(sender, roster, session, false, "Host: hello"));
  const std::string toAll = ChatAction::Encode(false, true, "Host: hello");
  // One message to id 0 reaches everyone, so the roster's players are not addressed singly.
  EXPECT_EQ(transport.sent, (std::vector<std::pair<std::uint32_t, std::string>>{{0, toAll}}));

  transport.sent.clear();
  ASSERT_TRUE(SendChatLine(sender, roster, session, true, "(Host): hold"));
  const std::string sideOnly = ChatAction::Encode(true, true, "(Host): hold");
  // Id 1 is missing because it is the local player, id 3 because it is on side 1.
  EXPECT_EQ(transport.sent, (std::vector<std::pair<std::uint32_t, std::string>>{{2, sideOnly}, {4, sideOnly}}));

  // A player alone on its side sends a side-only line to nobody.
  session.mode = ModemMode::NetworkCaller;
  session.localPlayerId = 3;
  session.localSide = 1;
  session.sameSide = false;
  transport.sent.clear();
  // Having nobody to send to still counts as success.
  EXPECT_TRUE(SendChatLine(sender, roster, session, true, "(Enemy): alone"));
  EXPECT_TRUE(transport.sent.empty());
}

}  // namespace
