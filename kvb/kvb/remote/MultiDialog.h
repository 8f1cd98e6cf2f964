#pragma once

#include <array>
#include <functional>

#include "common/xmfc/CSmartDialog.h"
#include "kvb/src/remote/OrgAssignments.h"

class Forces;
class Item;
class PlayerList;
class PlayerRoster;
class PlayerTree;
class wxButton;

// What the multi-player window's player asks of the remote-play layer.
struct MultiDialogHandlers {
  std::function<void(const Item*)> showOrganisation;  // null: the map highlight goes
  std::function<void()> assign;
  std::function<void()> deassign;
  std::function<void()> promote;
  std::function<void()> switchSide;
};

// The modeless "Multi-Player Dialog": each side's players and the organisations they hold.
// The Commander hands the own side's organisations out (Assign, Deassign); the host promotes a
// player to Commander or moves it to the other side (Promote, Switch).
class MultiDialog : public CSmartDialog {
public:
  static constexpr int kSideAList = 101;
  static constexpr int kSideBList = 102;
  static constexpr int kSideATree = 103;
  static constexpr int kSideBTree = 104;
  static constexpr int kAssign = 105;
  static constexpr int kDeassign = 106;
  static constexpr int kPromote = 107;
  static constexpr int kSwitch = 108;
  static constexpr int kSideAAssignmentsLabel = 109;
  static constexpr int kSideBAssignmentsLabel = 110;
  static constexpr int kSideAPlayersLabel = 1109;
  static constexpr int kSideBPlayersLabel = 1110;

  MultiDialog(wxWindow* parent, const Forces& game, const PlayerRoster& players, MultiDialogHandlers handlers);

  // Shows the window, filling it on its first showing, and brings it to the front.
  void ShowPlayers();
  // The player lines and the trees' icons follow the player lists again.
  void RefreshPlayers();
  // The trees are filled again from the game's order of battle.
  void RefillTrees();
  void EnableCommanderButtons(bool enable);
  void EnableHostButtons(bool enable);

  // The selected player line and organisation.
  const AssignmentSelection& Selection() const { return selection_; }
  PlayerList& List(int side) const { return *lists_[side]; }
  PlayerTree& Tree(int side) const { return *trees_[side]; }

protected:
  void OnCancel() override;

private:
  void Build();
  void OnListSelected(int side);
  void OnTreeSelected(int side);

  const Forces& game_;
  const PlayerRoster& players_;
  MultiDialogHandlers handlers_;
  std::array<PlayerList*, 2> lists_{};
  std::array<PlayerTree*, 2> trees_{};
  wxButton* assign_ = nullptr;
  wxButton* deassign_ = nullptr;
  wxButton* promote_ = nullptr;
  wxButton* switch_ = nullptr;
  AssignmentSelection selection_;
  bool filled_ = false;
  bool filling_ = false;
};
