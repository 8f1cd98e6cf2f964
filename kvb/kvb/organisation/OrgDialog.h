#pragma once

#include <memory>
#include <string>

#include "common/xmfc/CSmartDialog.h"

class Callbackk;
class Forces;
class Item;
class OrgTree;

// The modeless "Organization Dialog": the organisations the player may see in a tree
// grouped by nation. Selecting a node tells the owner through the selection callback;
// Cancel (and the close box) tells it through the cancel callback before the window hides.
class OrgDialog : public CSmartDialog {
public:
  static constexpr int kTreeId = 101;
  static constexpr int kHelpId = 9;

  OrgDialog(const std::string& templateName, wxWindow* parent, const Forces& game);
  ~OrgDialog() override;

  // Owned from now on.
  void SetCallbacks(std::unique_ptr<Callbackk> selection, std::unique_ptr<Callbackk> cancel);

  // Fills the tree again, leaving out the sides under the computer's control with fog of
  // war; the window then shows and comes to the front.
  void ShowOrganisations();
  // Fills the tree again without showing it: the order of battle it showed is gone when
  // another game opens.
  void Refill();

  // The item of the node selected last; null for the root, a nation or no selection.
  const Item* SelectedItem() const { return selected_; }
  OrgTree& Tree() const { return *tree_; }

protected:
  void OnInitDialog() override;
  void OnCancel() override;

private:
  void OnSelectionChanged();

  const Forces& game_;
  OrgTree* tree_;
  const Item* selected_ = nullptr;
  std::unique_ptr<Callbackk> selectionCallback_;
  std::unique_ptr<Callbackk> cancelCallback_;
  bool filling_ = false;
};
