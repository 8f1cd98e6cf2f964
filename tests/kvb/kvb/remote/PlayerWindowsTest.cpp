// The windows of network play and of the termination bids as the player meets them: the
// multi-player window's assignments, promotion and side change with their refusals and the
// messages they send, the chat window, and a bid placed and answered in e-mail play.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "common/xmfc/FileChooser.h"
#include "kvb/kvb/ProgramFlags.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/remote/BidDialog.h"
#include "kvb/kvb/remote/BidLayout.h"
#include "kvb/kvb/remote/CommDialog.h"
#include "kvb/kvb/remote/ModemTexts.h"
#include "kvb/kvb/remote/MultiDialog.h"
#include "kvb/kvb/remote/PlayerList.h"
#include "kvb/kvb/remote/PlayerTree.h"
#include "kvb/kvb/remote/RespondDialog.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/remote/ActionSender.h"
#include "kvb/src/remote/OrgAssignments.h"
#include "kvb/src/remote/PbemTurnFlow.h"
#include "kvb/src/remote/PlayerActions.h"
#include "kvb/src/remote/TerminationBid.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"
#include "tests/kvb/kvb/TreeClicks.h"
#include "tests/kvb/src/remote/AddressedTransport.h"

namespace {

namespace fs = std::filesystem;

using Sent = std::vector<std::pair<std::uint32_t, std::string>>;

// The ids differ from 0, the recipient recorded for messages that are not meant for one player
// alone.
constexpr std::uint32_t kHost = 1;
constexpr std::uint32_t kAlly = 2;
constexpr std::uint32_t kEnemy = 3;
// On Veldmark: a division of the Crown's right wing (Side A).
constexpr const char* kHurlesRetinue = "1.2.2.2";

// Answers every file dialog with the one path, as the player's choice would.
class ChosenFile : public FileChooser {
public:
  // Installing returns the chooser that was active before, which the destructor puts back. Several
  // of these must therefore end in the reverse order of their making, and the object must live as
  // long as file dialogs may be asked for.
  explicit ChosenFile(std::string path) : path_(std::move(path)), previous_(InstallFileChooser(this)) {}
  ~ChosenFile() override { InstallFileChooser(previous_); }

  // The window, the mode and the dialog data are ignored, so opening and saving get the same path.
  std::optional<CharString> Choose(wxWindow*, FileDialogMode, const XCData&) override {
    ++asked;
    return CharString(path_.c_str());
  }

  int asked = 0;

private:
  std::string path_;
  FileChooser* previous_;
};

class PlayerWindowsTest : public MainWindowFixture {
protected:
  // The host of a session, Commander of Side A, with an ally on its side and an enemy on
  // the other, as the join and player records would enter them.
  void HostSession() {
    // The scenario is opened first, because everything below works on its frame and its game.
    Open("Veldmark.scn");
    RemoteSession& session = frame_->Session();
    session.mode = ModemMode::NetworkHost;
    session.localPlayerId = kHost;
    session.localPlayerName = "Host";
    session.localSide = 0;
    session.sameSide = true;
    frame_->Sender().SetTransport(&transport_);
    PlayerRoster& players = frame_->Players();
    players.AddPlayer(frame_->Game(), "Host", 0, kHost);
    players.AddPlayer(frame_->Game(), "Ally", 0, kAlly);
    players.AddPlayer(frame_->Game(), "Enemy", 1, kEnemy);
  }

  std::string StatusLine() const { return frame_->GetStatusBar()->GetStatusText(0).ToStdString(); }
  const Item* ItemAt(const char* path) const { return frame_->Game().orderOfBattle->FindByPath(path); }

  MultiDialog& ShowPlayers() {
    SendCommand(kCmdMultiPlayerDialog);
    MultiDialog* dialog = frame_->PlayersWindow();
    // EXPECT and not ASSERT, since ASSERT returns without a value and so cannot stand in a
    // function that returns a reference.
    EXPECT_NE(dialog, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return dialog->IsShown(); }));
    dialog->Raise();
    PumpMessages();
    return *dialog;
  }

  // A click on the player line at the 1-based position.
  void ClickLine(MultiDialog& dialog, int side, int position) {
    // Position 1 covers the strip from y = 0 and position 2 the one from y = kLineHeight. The
    // helper then waits until the dialog reports the selection, because the button pressed next
    // acts on it. A failed ASSERT ends this helper but not the test that called it.
    ClickInRect(dialog.List(side), wxRect(0, (position - 1) * PlayerList::kLineHeight, 80, PlayerList::kLineHeight));
    ASSERT_TRUE(PumpUntil([&] { return dialog.Selection().side == side && dialog.Selection().position == position; }));
  }

  // The item must belong to the tree of the given side; otherwise FindItem yields an invalid node
  // and the helper stops before clicking.
  void ClickNode(MultiDialog& dialog, int side, const Item* item) {
    PlayerTree& tree = dialog.Tree(side);
    const wxTreeItemId node = tree.FindItem(item);
    ASSERT_TRUE(node.IsOk());
    ClickTreeNode(tree, node);
    ASSERT_TRUE(PumpUntil([&] { return dialog.Selection().organisation == item; }));
  }

  void ClickButton(MultiDialog& dialog, int id) {
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_NE(button, nullptr);
    // Checked first, as a disabled button would swallow the click and the failure would show up
    // later in some other expectation.
    ASSERT_TRUE(button->IsEnabled()) << id;
    ClickInRect(*button, wxRect(button->GetSize()));
    // There is no common condition to wait for after a button, so the pending messages are handled
    // here and the caller checks the effect.
    PumpMessages();
  }

  // Encodes what the player holds at the moment of the call, so it must be called after the action
  // whose message it is compared with. A player not found on the side gives an empty string.
  std::string Assignments(int side, std::uint32_t playerId) {
    for (const NetworkPlayer& player : frame_->Players().Players(side)) {
      if (player.playerId == playerId) {
        return OrgAssignmentsAction::Encode(frame_->Game(), side, playerId, player.organisations);
      }
    }
    return {};
  }

  // Records each message with its recipient. The tests clear it between steps, so that a
  // comparison covers one action alone.
  AddressedTransport transport_;
};

TEST_F(PlayerWindowsTest, AssignDeassignPromoteAndSwitchSendTheirMessages) {
  HostSession();
  MultiDialog& dialog = ShowPlayers();
  EXPECT_EQ(dialog.List(0).GetItemCount(), 2U);
  EXPECT_EQ(dialog.List(1).GetItemCount(), 1U);
  EXPECT_EQ(dialog.FindWindow(MultiDialog::kSideAPlayersLabel)->GetLabel(), std::string(SideName(0)) + " Players");
  const Item* division = ItemAt(kHurlesRetinue);
  ASSERT_NE(division, nullptr);
  EXPECT_FALSE(dialog.Tree(1).FindItem(division).IsOk()) << "Side B's tree shows only Side B";
  // The first player of the side is its Commander, here the host, and the picture number of a node
  // is the position of its holder: 1 for the host, 2 once the ally holds it.
  const Item* top = frame_->Players().Players(0).Head()->value.organisations.front();
  EXPECT_EQ(dialog.Tree(0).GetItemImage(dialog.Tree(0).FindItem(top)), 1) << "the Commander's number";

  // Refusals: nothing selected, a player of the other side.
  ClickButton(dialog, MultiDialog::kAssign);
  EXPECT_EQ(StatusLine(), assignment_refusal::kNoSelection);
  // The chosen organisation and the chosen player are kept apart: clicking a player line leaves
  // the division selected. Here that pairs a Side A division with a Side B player.
  ClickNode(dialog, 0, division);
  ClickLine(dialog, 1, 1);
  ClickButton(dialog, MultiDialog::kAssign);
  EXPECT_EQ(StatusLine(), assignment_refusal::kOtherSide);
  EXPECT_TRUE(transport_.sent.empty());

  // Only the player changes; the division is still the one clicked above.
  ClickLine(dialog, 0, 2);
  ClickButton(dialog, MultiDialog::kAssign);
  EXPECT_EQ(HolderPosition(frame_->Players(), 0, division), 2);
  EXPECT_EQ(dialog.Tree(0).GetItemImage(dialog.Tree(0).FindItem(division)), 2);
  EXPECT_EQ(transport_.sent, (Sent{{0, Assignments(0, kAlly)}}));
  EXPECT_TRUE(SaveScreenPicture(dialog, "multi-player-window").IsOk());

  transport_.sent.clear();
  ClickButton(dialog, MultiDialog::kDeassign);
  // Position 0 means that no listed player holds the division.
  EXPECT_EQ(HolderPosition(frame_->Players(), 0, division), 0);
  // The message has the same form as for the assignment, but Assignments now reads the shorter
  // list, so it tells the others the whole remaining holding and not the difference.
  EXPECT_EQ(transport_.sent, (Sent{{0, Assignments(0, kAlly)}}));

  // The ally becomes Commander; the host keeps its host buttons but not the Commander's.
  transport_.sent.clear();
  // Acts on the ally, whose line is still selected. Afterwards the ally stands first and the host
  // second, which the next step counts on.
  ClickButton(dialog, MultiDialog::kPromote);
  EXPECT_TRUE(frame_->Players().IsCommanderOf(0, kAlly));
  EXPECT_EQ(transport_.sent, (Sent{{0, CommanderAction::Encode(2, 0)}}));
  EXPECT_FALSE(dialog.FindWindow(MultiDialog::kAssign)->IsEnabled());
  EXPECT_TRUE(dialog.FindWindow(MultiDialog::kSwitch)->IsEnabled());

  // Switch refuses silently for the host itself, now second; the enemy comes over.
  transport_.sent.clear();
  ClickLine(dialog, 0, 2);
  ClickButton(dialog, MultiDialog::kSwitch);
  EXPECT_TRUE(transport_.sent.empty());
  ClickLine(dialog, 1, 1);
  ClickButton(dialog, MultiDialog::kSwitch);
  EXPECT_EQ(frame_->Players().SideOf(kEnemy), 0);
  // The order is part of the check: the player's record with the new side goes out before the side
  // change itself.
  EXPECT_EQ(transport_.sent, (Sent{{0, PlayerInfoAction::Encode(0, kEnemy, "Enemy")},
                                   {0, SideChangeAction::Encode(0, kEnemy, "Enemy")}}));
  EXPECT_EQ(dialog.List(0).GetItemCount(), 3U);
  EXPECT_EQ(dialog.List(1).GetItemCount(), 0U);
}

// After Open alone the session is neither a network nor a modem game. Each command must answer in
// the status line and create no window, hence the null pointers at the end.
TEST_F(PlayerWindowsTest, TheWindowsRefuseWithoutASession) {
  Open("Veldmark.scn");
  SendCommand(kCmdMultiPlayerDialog);
  EXPECT_EQ(StatusLine(), modem_text::kMultiDialogNeedsNetwork);
  SendCommand(kCmdCommunicationDialog);
  EXPECT_EQ(StatusLine(), modem_text::kCommDialogNeedsModem);
  EXPECT_EQ(frame_->PlayersWindow(), nullptr);
  EXPECT_EQ(frame_->ChatWindow(), nullptr);
}

// A typed line goes out with Enter and stays in the history; a side-only line reaches only
// the ally; a received line is added below.
TEST_F(PlayerWindowsTest, AChatLineTypedIsShownAndSent) {
  HostSession();
  SendCommand(kCmdCommunicationDialog);
  CommDialog* chat = frame_->ChatWindow();
  ASSERT_NE(chat, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return chat->IsShown(); }));
  auto* input = static_cast<wxTextCtrl*>(chat->FindWindow(CommDialog::kInput));
  chat->Raise();
  input->SetFocus();
  // Simulated keys go to whatever window holds the keyboard, so typing must wait for the focus.
  ASSERT_TRUE(PumpUntil([&] { return input->HasFocus(); }));
  wxUIActionSimulator keys;
  keys.Text("hold the ford");
  keys.Char(WXK_RETURN);
  // The keys arrive through the event loop some time after the calls above, so the test waits for
  // the message before it looks at the history and the emptied input.
  ASSERT_TRUE(PumpUntil([&] { return !transport_.sent.empty(); }));
  EXPECT_EQ(transport_.sent, (Sent{{0, ChatAction::Encode(false, true, "Host: hold the ford")}}));
  EXPECT_EQ(chat->History(), "Host: hold the ford");
  EXPECT_TRUE(input->GetValue().empty());

  transport_.sent.clear();
  // Clicks the left corner, where the box itself is drawn, rather than the middle of the label.
  ClickInRect(*chat->FindWindow(CommDialog::kSideOnly), wxRect(0, 0, 12, 12));
  ASSERT_TRUE(PumpUntil([&] { return static_cast<wxCheckBox*>(chat->FindWindow(CommDialog::kSideOnly))->GetValue(); }));
  input->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return input->HasFocus(); }));
  keys.Text("flank left");
  keys.Char(WXK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return !transport_.sent.empty(); }));
  // With the box ticked the recipient is the ally's id instead of 0, and the sender's name is put
  // in parentheses.
  EXPECT_EQ(transport_.sent, (Sent{{kAlly, ChatAction::Encode(true, true, "(Host): flank left")}}));

  frame_->AppendChatLine("Enemy: never");
  // Lines are joined by "\r\n" with none after the last one.
  EXPECT_EQ(chat->History(), "Host: hold the ford\r\n(Host): flank left\r\nEnemy: never");
  PumpMessages();
  EXPECT_TRUE(SaveScreenPicture(*chat, "chat-window").IsOk());
}

// In e-mail play: no bid to answer at first; a bid placed is the own bid; "No Bid" clears
// it and ends nothing; the opponent's bid accepted ends the battle at its level.
TEST_F(PlayerWindowsTest, ABidIsPlacedAndTheOpponentsAccepted) {
  // The ended battle is saved into this folder further down, so it has to exist by then.
  fs::create_directory("Saves");
  Open("Veldmark.scn");
  SendCommand(kCmdPlayByEmail);
  ASSERT_EQ(frame_->Mode(), ModemMode::PlayByEmail);
  SendCommand(kCmdRespondToTerminationBid);
  EXPECT_EQ(StatusLine(), modem_text::kNoBidToRespondTo);

  const TurnState before = frame_->Game().turnState;
  int choice = 4;  // "Minor Victory": level 3
  // The answerer must exist before the command that opens the dialog, because the command does not
  // return while the dialog is open. It captures choice by reference, so the same object picks
  // entry 4 the first time and entry 0 the second.
  ModalAnswerer<BidDialog> bids(wxID_OK, AnswerAt::AfterPainting, [&](BidDialog& dialog, int) {
    auto* levels = static_cast<wxChoice*>(dialog.FindWindow(bid_layout::kProposedLevel));
    EXPECT_EQ(levels->GetString(0), "No Bid");
    if (choice == 4) {
      EXPECT_TRUE(SaveScreenPicture(dialog, "termination-bid-dialog").IsOk());
    }
    levels->SetSelection(choice);
  });
  SendCommand(kCmdPlaceTerminationBid);
  EXPECT_EQ(bids.Count(), 1);
  // Entry 0 is "No Bid", so a level stands one place further down the list than its number: entry
  // 4 is level 3.
  EXPECT_EQ(frame_->TerminationBids().own, 3);
  choice = 0;
  SendCommand(kCmdPlaceTerminationBid);
  EXPECT_EQ(frame_->TerminationBids().own, TurnStateLine::kNoBid);
  EXPECT_EQ(frame_->Game().turnState.phase, before.phase) << "no bid ends nothing";

  // Written directly, in place of a bid that would arrive with the opponent's turn.
  frame_->TerminationBids().opponent = 3;
  // Read before the answer, which ends the battle and moves the turn on.
  const int firstSide = frame_->CurrentVictoryLevel().side;
  ModalAnswerer<RespondDialog> answer(wxID_OK, AnswerAt::AfterPainting, [](RespondDialog& dialog, int) {
    EXPECT_TRUE(SaveScreenPicture(dialog, "bid-response-dialog").IsOk());
  });
  // Accepting the bid asks where to save, so the chooser has to be installed before the command is
  // sent.
  const ChosenFile saveAs((fs::current_path() / "Saves" / "ended.bte").string());
  SendCommand(kCmdRespondToTerminationBid);
  EXPECT_EQ(answer.Count(), 1);
  EXPECT_TRUE(fs::exists("Saves/ended.bte")) << "the ended battle is saved";
  EXPECT_EQ(FinalVictoryLevel, SideALevelOfBid(firstSide, 3));
  // The battle is moved to its very end: the melee phase of the last turn, with the side other
  // than firstSide. With firstSide 0 that is side 1.
  EXPECT_EQ(frame_->Game().turnState.phase, kMeleePhase);
  EXPECT_EQ(frame_->Game().turnState.side, 1 - firstSide);
  EXPECT_EQ(frame_->Game().turnState.turn, before.lastTurn);
  // This is a global that outlives the frame, so it is set back to -1 for the tests that run after
  // this one in the same process.
  FinalVictoryLevel = -1;
}

}  // namespace
