#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/addons/Callback.h"
#include "kvb/kvb/ai/OrderDialog.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"
#include "tests/support/GameBuilder.h"

namespace {

class CalledBack : public Callbackk {
public:
  explicit CalledBack(std::function<void()> call) : call_(std::move(call)) {}
  void Call() override { call_(); }

private:
  std::function<void()> call_;
};

const Item* ItemNamed(const Control& game, const char* name) {
  LinkedList<Item*> found;
  game.orderOfBattle->FindByName(name, found);
  return found.IsEmpty() ? nullptr : found.Head()->value;
}

std::string FieldText(const OrderDialog& window, int id) {
  const auto* field = dynamic_cast<const wxTextCtrl*>(window.FindWindow(id));
  return field ? field->GetValue().ToStdString() : "(no field " + std::to_string(id) + ")";
}

std::vector<std::string> ListedNames(const OrderDialog& window) {
  const auto& list = dynamic_cast<const wxListBox&>(*window.FindWindow(OrderDialog::kOrganisationListId));
  std::vector<std::string> names;
  for (unsigned row = 0; row < list.GetCount(); ++row) names.push_back(list.GetString(row).ToStdString());
  return names;
}

// Selects a row of the organisation list as a player's click does.
void SelectRow(OrderDialog& window, int row) {
  auto& list = dynamic_cast<wxListBox&>(*window.FindWindow(OrderDialog::kOrganisationListId));
  list.SetSelection(row);
  wxCommandEvent selected(wxEVT_LISTBOX, list.GetId());
  selected.SetEventObject(&list);
  selected.SetInt(row);
  list.ProcessWindowEvent(selected);
}

// Clicks a control of a shown window through the display server and waits for its effect.
void ClickAndWait(wxWindow& control, const std::function<bool()>& done) {
  Click(control);
  ASSERT_TRUE(PumpUntil(done)) << "the click on " << control.GetLabel() << " had no effect";
}

// The leaders of the builder's order of battle, with two companies of leaders alone added:
// one whose picture number lies far below the portrait sheet and one whose number is negative.
constexpr const char* kFarLeader = "3.1";
constexpr const char* kLostLeader = "4.1";
std::string OrderOfBattleWithOddPortraits() {
  return GameBuilder::DefaultOrderOfBattle() +
         "Ferrowen B Far Company\n\tBegin\n\tL 20 3 500 8 Sir Osric Farrow\n\tEnd\n"
         "Ferrowen B Lost Company\n\tBegin\n\tL 20 3 -4 8 Sir Lucan Amiss\n\tEnd\n";
}

// The order window alone, on a small game whose first company stands with its leader at
// (2, 3); the Far Company has no men on the map. The game home's portrait sheet is the one
// the art tool paints (the fixture's home is the current folder). The callbacks count the
// showings and keep the orders placed.
class OrderDialogTest : public MainWindowFixture {
protected:
  OrderDialogTest() {
    builder_.OrderOfBattle(OrderOfBattleWithOddPortraits())
        .Unit(oob::kVane, {2, 3})
        .Unit(oob::kSpearmen, {2, 3})
        .Unit(kFarLeader, {6, 6});
    game_ = builder_.Build();
    game_->SummarizeSide(0);
    window_ = new OrderDialog(nullptr, *game_);
    window_->SetCallbacks(std::make_unique<CalledBack>([this] { ++showings_; }), std::make_unique<CalledBack>([this] {
                            placed_.push_back(window_->Order());
                            placedSubOrders_ = window_->SubOrders();
                          }));
  }

  ~OrderDialogTest() override {
    window_->Destroy();
    PumpMessages();
  }

  Item* At(const char* path) const { return game_->orderOfBattle->FindByPath(path); }

  // The first company's attack on (5, 3), led from (2, 3), with the Far Company's blank
  // order below it.
  void ShowAttack() {
    AiOrder attack(At(oob::kFirstCompany), kAiAttack, {5, 3}, HexArea(), MapUnit(At(oob::kVane)), {2, 3}, 0,
                   kAiReasonAttack);
    AiOrder farCompany;
    farCompany.organization = At("3");
    LinkedList<AiOrder> subOrders;
    subOrders.Append(farCompany);
    window_->ShowOrders(attack, subOrders);
    ASSERT_TRUE(PumpUntil([this] { return window_->IsShownOnScreen(); }));
  }

  GameBuilder builder_;
  std::unique_ptr<Control> game_;
  OrderDialog* window_ = nullptr;
  int showings_ = 0;
  std::vector<AiOrder> placed_;
  LinkedList<AiOrder> placedSubOrders_;
};

TEST_F(OrderDialogTest, TheFieldsShowTheSelectedOrderAndTheStrengthOfItsOrganisation) {
  ShowAttack();
  EXPECT_TRUE(window_->IsActive());
  EXPECT_EQ(showings_, 1) << "the order goes to the map as it shows";
  EXPECT_EQ(window_->GetTitle(), "Order Dialog");
  EXPECT_EQ(dynamic_cast<wxStaticText&>(*window_->FindWindow(OrderDialog::kLeaderNameId)).GetLabel(),
            "Sir Aldric Vane");
  EXPECT_EQ(ListedNames(*window_), (std::vector<std::string>{"First Company", "Far Company"}));
  EXPECT_TRUE(window_->TypeButton(kAiAttack).GetValue());
  EXPECT_EQ(FieldText(*window_, OrderDialog::kObjectiveId), "5 3");
  EXPECT_EQ(FieldText(*window_, OrderDialog::kLocationId), "2 3");
  // The spearmen stand fresh and in good order: every man counts.
  EXPECT_EQ(FieldText(*window_, OrderDialog::kSizeId), "540");
  EXPECT_EQ(FieldText(*window_, OrderDialog::kHealthId), "100%");

  SelectRow(*window_, 1);
  EXPECT_EQ(window_->SelectedOrder().organization, At("3"));
  EXPECT_EQ(showings_, 2);
  EXPECT_TRUE(window_->TypeButton(kAiNoOrder).GetValue());
  EXPECT_EQ(FieldText(*window_, OrderDialog::kObjectiveId), "None");
  EXPECT_EQ(FieldText(*window_, OrderDialog::kLocationId), "None");
  EXPECT_EQ(FieldText(*window_, OrderDialog::kSizeId), "0") << "a leader alone is no strength";
  EXPECT_EQ(FieldText(*window_, OrderDialog::kHealthId), "0%");

  const wxRect screen = wxDisplay(window_).GetGeometry();
  EXPECT_EQ(window_->GetPosition(),
            wxPoint(screen.GetWidth() - window_->GetSize().x - 20, screen.GetHeight() - window_->GetSize().y - 60));
}

// A type change keeps the destination; "No Order" changes the order but not the map.
TEST_F(OrderDialogTest, TheTypeButtonsSetTheSelectedOrdersTypeAndAllButNoOrderShowIt) {
  ShowAttack();
  const struct {
    int type;
    bool shown;
  } clicks[] = {
      {kAiDefend, true}, {kAiNoOrder, false}, {kAiAttackExtreme, true}, {kAiDefendExtreme, true}, {kAiAttack, true}};
  for (const auto& click : clicks) {
    SCOPED_TRACE(window_->TypeButton(click.type).GetLabel().ToStdString());
    const int before = showings_;
    ClickAndWait(window_->TypeButton(click.type), [&] { return window_->Order().type == click.type; });
    EXPECT_EQ(window_->Order().destination, HexCoor(5, 3));
    EXPECT_EQ(showings_, before + (click.shown ? 1 : 0));
  }
  EXPECT_EQ(window_->SubOrders().Head()->value.type, kAiNoOrder) << "only the selected order changes";
}

TEST_F(OrderDialogTest, AMapClickSetsTheSelectedOrdersDestinationUnlessItIsNoOrder) {
  ShowAttack();
  window_->SetDestination({7, 8});
  EXPECT_EQ(window_->Order().destination, HexCoor(7, 8));
  EXPECT_EQ(window_->Order().type, kAiAttack);
  EXPECT_EQ(window_->Order().reason, kAiReasonManual);
  EXPECT_EQ(FieldText(*window_, OrderDialog::kObjectiveId), "7 8");
  EXPECT_EQ(showings_, 2);

  SelectRow(*window_, 1);
  const int before = showings_;
  window_->SetDestination({1, 1});
  EXPECT_EQ(window_->SelectedOrder().destination, HexCoor()) << "a No Order order takes no destination";
  EXPECT_EQ(FieldText(*window_, OrderDialog::kObjectiveId), "None");
  EXPECT_EQ(showings_, before);
  EXPECT_EQ(window_->Order().destination, HexCoor(7, 8));
}

// Either button, Escape or the close box ends the wait and clears the map's order; only OK
// hands the edited orders on. The window stays, hidden, for the next decision.
TEST_F(OrderDialogTest, CancelPlacesNothingAndOKPlacesTheEditedOrders) {
  const struct {
    const char* way;
    std::function<void(OrderDialog&)> end;
    bool placed;
  } ends[] = {
      {"Cancel", [](OrderDialog& window) { Click(*window.FindWindow(wxID_CANCEL)); }, false},
      {"Escape",
       [](OrderDialog& window) {
         window.SetFocus();
         TypeKey(WXK_ESCAPE);
       },
       false},
      {"close box", [](OrderDialog& window) { window.Close(); }, false},
      {"OK", [](OrderDialog& window) { Click(*window.FindWindow(wxID_OK)); }, true},
  };
  for (const auto& end : ends) {
    SCOPED_TRACE(end.way);
    placed_.clear();
    ShowAttack();
    SelectRow(*window_, 1);
    ClickAndWait(window_->TypeButton(kAiDefend), [&] { return window_->SelectedOrder().type == kAiDefend; });
    window_->SetDestination({4, 4});
    const int before = showings_;
    end.end(*window_);
    ASSERT_TRUE(PumpUntil([&] { return !window_->IsShown(); })) << "the window stayed up";
    EXPECT_FALSE(window_->IsActive());
    EXPECT_EQ(showings_, before + 1);
    if (!end.placed) {
      EXPECT_TRUE(placed_.empty());
      continue;
    }
    ASSERT_EQ(placed_.size(), 1u);
    EXPECT_EQ(placed_[0].organization, At(oob::kFirstCompany));
    EXPECT_EQ(placed_[0].destination, HexCoor(5, 3));
    ASSERT_EQ(placedSubOrders_.Count(), 1);
    const AiOrder& edited = placedSubOrders_.Head()->value;
    EXPECT_EQ(edited.type, kAiDefend);
    EXPECT_EQ(edited.destination, HexCoor(4, 4));
  }
}

// The leader's picture number comes from the order of battle. Only a number whose cell lies
// in the sheet is drawn; any other leaves the portrait's place as the window's ground.
TEST_F(OrderDialogTest, APortraitIsDrawnOnlyWhenTheLeadersPictureHasACellInTheSheet) {
  const struct {
    const char* leader;
    std::optional<PortraitRect> cell;
  } cases[] = {
      {oob::kVane, PortraitRect{0, 60, 48, 60}},  // picture 12: the second row's first cell
      {kFarLeader, std::nullopt},                 // picture 500
      {kLostLeader, std::nullopt},                // picture -4
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(At(c.leader)->Name().str());
    AiOrder order(At(c.leader)->Parent(), kAiDefend, {}, HexArea(), MapUnit(At(c.leader)), {}, 0, kAiReasonDefend);
    window_->ShowOrders(order, {});
    ASSERT_TRUE(PumpUntil([this] { return window_->IsShownOnScreen(); }));
    EXPECT_EQ(window_->Portrait(), c.cell);
    window_->Update();
    PumpMessages();
    const wxImage screen = ScreenPicture();
    const wxPoint corner = window_->ClientToScreen(wxPoint(OrderDialog::kPortraitX, OrderDialog::kPortraitY));
    const wxImage portrait = screen.GetSubImage(wxRect(corner, wxSize(48, 60)));
    const wxPoint groundPoint = window_->ClientToScreen(wxPoint(1, 1));
    const unsigned char groundRed = screen.GetRed(groundPoint.x, groundPoint.y);
    int painted = 0;
    for (int y = 0; y < portrait.GetHeight(); ++y) {
      for (int x = 0; x < portrait.GetWidth(); ++x) painted += portrait.GetRed(x, y) != groundRed ? 1 : 0;
    }
    if (c.cell) {
      EXPECT_GT(painted, 48 * 60 / 4) << "no portrait drawn";
    } else {
      EXPECT_EQ(painted, 0) << "something drawn for a picture with no cell";
    }
    window_->Cancel();
  }
}

// The corps battle with the phasing side under command control: the player keeps the
// leaders named, the computer plans at once, and its order queue stops at the first
// organisation one of them leads, which the order window then shows.
class OrderWindowTest : public MainWindowFixture {
protected:
  void OpenUnderCommandControl(std::initializer_list<const char*> leaders) {
    Open("Callowmere.scn");
    Control& game = frame_->Game();
    Control::LeaderList kept;
    for (const char* name : leaders) {
      kept.Append(ItemNamed(game, name));
      ASSERT_NE(kept.Head()->prev->value, nullptr) << name;
    }
    game.SetCommandControl(game.turnState.side, kept);
    frame_->StartAIIfComputerSide();
    ASSERT_TRUE(PumpUntil([this] { return Window().IsShownOnScreen(); })) << "no order window";
  }

  OrderDialog& Window() const { return *frame_->OrderWindow(); }
  Control& Game() const { return frame_->Game(); }
  const AiOrder* StoredOrder(const Item* organization) const {
    const AiOrderLists::OrderNode* node = Game().orderLists.FindOrder(organization);
    return node ? &node->value : nullptr;
  }
  HexCoor LeaderHex(const Item* organization) const { return Game().orderLists.summaries.Peek(organization).leaderHex; }
};

TEST_F(OrderWindowTest, TheComputerStopsAtAKeptLeadersDivisionAndAMapClickAndOKPlaceItsOrders) {
  OpenUnderCommandControl({"Baron Cedric Wenlock"});
  const Item* division = ItemNamed(Game(), "Baron Cedric Wenlock")->Parent();
  ASSERT_TRUE(Window().IsActive());
  EXPECT_EQ(Window().Order().organization, division);
  EXPECT_EQ(dynamic_cast<wxStaticText&>(*Window().FindWindow(OrderDialog::kLeaderNameId)).GetLabel(),
            "Baron Cedric Wenlock");
  std::vector<std::string> rows{division->Name().str()};
  for (const AiOrder& subOrder : Window().SubOrders()) rows.push_back(subOrder.organization->Name().str());
  EXPECT_EQ(ListedNames(Window()), rows);
  EXPECT_EQ(rows.size(), 4u) << "the division and its three brigades";
  EXPECT_EQ(FieldText(Window(), OrderDialog::kLocationId), OrderHexText(Window().Order().leaderHex));
  EXPECT_TRUE(Window().Portrait().has_value());
  // The map shows the division's order from its leader's hex, and its destination or that
  // hex is current.
  const HexCoor location = LeaderHex(division);
  const HexCoor destination = Window().Order().destination;
  EXPECT_EQ(frame_->View().CurrentHex(), Game().grid.IsOnMap(destination.x, destination.y) ? destination : location);

  // The second brigade attacks the hex three columns east of its division's leader.
  SelectRow(Window(), 2);
  const Item* brigade = Window().SelectedOrder().organization;
  ClickAndWait(Window().TypeButton(kAiAttack), [&] { return Window().SelectedOrder().type == kAiAttack; });
  const HexCoor target(location.x + 3, location.y);
  frame_->View().ScrollToHex(target.x, target.y, kCentreScroll);
  PumpMessages();
  SendMouse(wxEVT_RIGHT_DOWN, target.x, target.y);
  SendMouse(wxEVT_RIGHT_UP, target.x, target.y);
  EXPECT_EQ(Window().SelectedOrder().destination, target);
  EXPECT_EQ(FieldText(Window(), OrderDialog::kObjectiveId), OrderHexText(target));
  EXPECT_EQ(frame_->View().CurrentHex(), target);
  PumpMessages();
  Window().Update();
  frame_->Update();
  std::filesystem::create_directories(FWN_SCREENSHOT_DIR);
  ScreenPicture().SaveFile(std::string(FWN_SCREENSHOT_DIR) + "/order-window-over-map.png", wxBITMAP_TYPE_PNG);

  ClickAndWait(*Window().FindWindow(wxID_OK), [&] { return !Window().IsShown(); });
  EXPECT_FALSE(Window().IsActive());
  // The placed orders pass on down the queue once command 911 resumes the computer.
  ASSERT_TRUE(PumpUntil([&] { return StoredOrder(brigade) != nullptr; })) << "the brigade's order was not placed";
  EXPECT_EQ(StoredOrder(brigade)->type, kAiAttack);
  EXPECT_EQ(StoredOrder(brigade)->destination, target);
  EXPECT_NE(StoredOrder(division), nullptr);
}

// Cancel leaves the order waiting in the game, to be offered again; OK with two leaders
// kept resumes the computer, which stops at the other one's division.
TEST_F(OrderWindowTest, CancelLeavesTheOrderQueuedAndOKGoesOnToTheNextKeptLeader) {
  OpenUnderCommandControl({"Baron Cedric Wenlock", "Baron Gilbert Corvane"});
  const Item* first = Window().Order().organization;
  const int queued = Game().orderQueue.Count();
  ClickAndWait(*Window().FindWindow(wxID_CANCEL), [&] { return !Window().IsShown(); });
  PumpMessages();
  EXPECT_FALSE(Window().IsActive());
  EXPECT_EQ(StoredOrder(first), nullptr);
  EXPECT_EQ(Game().orderQueue.Count(), queued);
  EXPECT_EQ(Game().orderQueue.Head()->prev->value.organization, first) << "the order still waits";

  frame_->StartAIIfComputerSide();
  ASSERT_TRUE(PumpUntil([this] { return Window().IsShownOnScreen(); }));
  EXPECT_EQ(Window().Order().organization, first);
  ClickAndWait(*Window().FindWindow(wxID_OK), [&] { return StoredOrder(first) != nullptr; });
  ASSERT_TRUE(PumpUntil([&] { return Window().IsShownOnScreen() && Window().Order().organization != first; }))
      << "the computer did not go on to the other kept leader";
  const Item* second = Window().Order().organization;
  EXPECT_NE(second, nullptr);
  const std::vector<const Item*> kept{ItemNamed(Game(), "Baron Cedric Wenlock")->Parent(),
                                      ItemNamed(Game(), "Baron Gilbert Corvane")->Parent()};
  EXPECT_NE(std::find(kept.begin(), kept.end(), first), kept.end());
  EXPECT_NE(std::find(kept.begin(), kept.end(), second), kept.end());
}

// Hiding the command windows, as a phase's end or the opening of another game does, ends
// the wait as Cancel does: the hidden window lets go of its orders and takes no map click,
// and the order stays queued in the game.
TEST_F(OrderWindowTest, HidingTheCommandWindowsEndsTheWaitAndLeavesTheOrderQueued) {
  OpenUnderCommandControl({"Baron Cedric Wenlock"});
  const AiOrder waiting = Window().Order();
  frame_->HideCommandWindows();
  EXPECT_FALSE(Window().IsShown());
  EXPECT_FALSE(Window().IsActive());
  EXPECT_EQ(Window().Order().organization, nullptr);

  const HexCoor location = LeaderHex(waiting.organization);
  const HexCoor clicked(location.x + 2, location.y);
  SendMouse(wxEVT_RIGHT_DOWN, clicked.x, clicked.y);
  SendMouse(wxEVT_RIGHT_UP, clicked.x, clicked.y);
  PumpMessages();
  EXPECT_FALSE(Window().IsShown());
  const AiOrder& queued = Game().orderQueue.Head()->prev->value;
  EXPECT_EQ(queued.organization, waiting.organization);
  EXPECT_EQ(queued.destination, waiting.destination);
}

}  // namespace
