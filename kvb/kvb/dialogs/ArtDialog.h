#pragma once

#include <memory>
#include <optional>

#include "common/xmfc/CSmartDialog.h"
#include "kvb/kvb/dialogs/ArtilleryRoster.h"

class ArtList;
class Callbackk;
class Target;

// The modeless "Artillery Dialog": every gun of the phasing side able to fire now. The
// selected gun's fire targets show on the map, and the next right click on the map fires
// it; a gun that fired leaves the list, and the dialog hides once none is left.
class ArtDialog : public CSmartDialog {
public:
  static constexpr int kListId = 101;
  static constexpr int kFindId = 102;

  // No window until Create.
  explicit ArtDialog(Target& game);
  ~ArtDialog() override;

  // Makes the hidden window with the frame as its parent.
  bool Create(wxWindow* parent);
  // The layer's answers to a change of the selected gun and to "Find" (and a double click).
  void SetCallbacks(std::unique_ptr<Callbackk> selectionChanged, std::unique_ptr<Callbackk> find);

  // Lists the guns afresh, keeping the selected row number, and shows the dialog when it
  // lists any, else hides it. True when it lists any.
  bool Refresh();
  // The selected gun; none while the dialog is not shown or no row is selected.
  std::optional<ArtilleryEntry> SelectedEntry() const;
  // The selected gun has fired: its row goes and the next one is selected.
  void RemoveSelectedEntry();
  void HideDialog();
  // The window goes; the map loses the selected gun's fire targets first.
  bool Destroy() override;

  ArtList& List() const { return *list_; }
  bool IsListShown() const { return shown_; }

protected:
  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

private:
  void CollectArtillery();
  void SelectRow(int row);
  void SelectionChanged();
  void Find();

  Target& game_;
  ArtList* list_ = nullptr;
  bool shown_ = false;
  std::unique_ptr<Callbackk> selectionChanged_;
  std::unique_ptr<Callbackk> find_;
};
