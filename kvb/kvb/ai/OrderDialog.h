#pragma once

#include <array>
#include <memory>
#include <optional>

#include <wx/dialog.h>

#include "common/addons/Callback.h"
#include "common/addons/LinkedList.h"
#include "kvb/kvb/ai/OrderFields.h"
#include "kvb/src/Ai/records/AiOrder.h"

class Control;
class Item;
class SheetImage;
class wxListBox;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

// The modeless "Order Dialog" of command control: the computer opponent stopped at an
// organisation led by a leader the player kept, and the player decides its order and those
// of its sub-organisations. The list names the organisation and then each sub-organisation;
// the selected one's type is chosen by the buttons and its destination by a click on the
// map (SetDestination). The show callback puts the selected order on the map; OK hands the
// edited orders to the place callback, Cancel leaves them unplaced. The window stands at
// the screen's bottom right, hidden between decisions.
class OrderDialog : public wxDialog {
public:
  static constexpr int kHelpId = 9;
  static constexpr int kTypeGroupId = 101;
  static constexpr int kOrganisationListId = 102;
  // The type buttons, top to bottom; a type's button is kDefendExtremeId - type.
  static constexpr int kAttackExtremeId = 103;
  static constexpr int kAttackId = 104;
  static constexpr int kNoOrderId = 105;
  static constexpr int kDefendId = 106;
  static constexpr int kDefendExtremeId = 107;
  static constexpr int kObjectiveId = 108;
  static constexpr int kLocationId = 109;
  static constexpr int kSizeId = 110;
  static constexpr int kHealthId = 111;
  static constexpr int kLeaderNameId = 112;
  // Where the kept leader's portrait stands in the client area.
  static constexpr int kPortraitX = 4;
  static constexpr int kPortraitY = 14;

  // Made hidden, at the screen's bottom right. The portrait sheet is loaded now:
  // "Info/Leaders.png", else "Info/Leaders.bmp" with its top-left colour transparent.
  OrderDialog(wxWindow* parent, const Control& game);
  ~OrderDialog() override;

  void SetCallbacks(std::unique_ptr<Callbackk> show, std::unique_ptr<Callbackk> place);

  // The orders wait for the player from now on: the order, then its sub-orders, listed
  // with the order selected; the window shows.
  void ShowOrders(const AiOrder& order, const LinkedList<AiOrder>& subOrders);
  // The order of the selected row: the first row's (or with none selected) is the order
  // itself, a later row's the sub-order of that row.
  const AiOrder& SelectedOrder() const;
  const AiOrder& Order() const { return order_; }
  const LinkedList<AiOrder>& SubOrders() const { return subOrders_; }
  bool IsActive() const { return active_; }

  // The selected order takes the type, with the destination last shown.
  void SetType(int type);
  // A map click: the selected order goes to the hex, unless it is "No Order".
  void SetDestination(HexCoor hex);
  // Ends the wait as Cancel does: nothing is placed and the window hides.
  void Cancel() { Finish(false); }

  // The cell of the portrait sheet drawn for the order's leader; none without a sheet, a
  // leader, or when the leader's picture number has no cell in the sheet.
  std::optional<PortraitRect> Portrait() const;
  wxRadioButton& TypeButton(int type) const { return *typeButtons_.at(static_cast<std::size_t>(type)); }

private:
  void LayOut();
  // The node of the selected row's sub-order; null for the order itself.
  LinkedList<AiOrder>::Node* SelectedSubOrder() const;
  AiOrder& Selected();
  void OnSelectOrder();
  void OnTypeButton(int type);
  void ShowOrderFields(const AiOrder& order);
  void ShowOrgSummary(const Item* organization);
  void Finish(bool place);
  void CallShow();
  void OnPaint(wxPaintEvent& event);

  const Control& game_;
  std::unique_ptr<SheetImage> portraits_;
  AiOrder order_;
  LinkedList<AiOrder> subOrders_;
  wxStaticText* leaderName_ = nullptr;
  wxListBox* list_ = nullptr;
  std::array<wxRadioButton*, kAiAttackExtreme + 1> typeButtons_{};  // by type
  wxTextCtrl* objective_ = nullptr;
  wxTextCtrl* location_ = nullptr;
  wxTextCtrl* size_ = nullptr;
  wxTextCtrl* health_ = nullptr;
  std::unique_ptr<Callbackk> show_;
  std::unique_ptr<Callbackk> place_;
  HexCoor destination_;  // of the order last shown
  bool active_ = false;
};
