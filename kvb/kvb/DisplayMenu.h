#pragma once

#include "kvb/kvb/MeleeMenu.h"

enum class StackDirection;

class OrgDialog;
class wxMouseEvent;
struct MapLookup;

// The layer of the View menu: what the map shows and how near.
class DisplayMenu : public MeleeMenu {
public:
  DisplayMenu(bool campaign, int campaignSide);

  bool OnCreate() override;
  void CreateChildDialogs() override;
  void DestroyChildDialogs() override;
  void OrderOfBattleReplaced() override;

  // Levels 0 to 4; the 3D levels only with their art. Alt keeps the hex in the middle of
  // the view there, else the current hex comes to the middle.
  void SetZoomLevel(int level);

  // The modeless organisation window, made hidden with the frame.
  OrgDialog& Organisations() const { return *orgDialog_; }

private:
  void BindViewSwitches();
  void BindHighlightCommands();
  void BindHexHighlightCommands();
  void BindZoomCommands();
  void BindNumberOverlays();
  void BindCheckMarks();
  void BindStackCommands();
  void OnStack(StackDirection direction);
  void OnJumpDialog();
  void OnOrganisationHighlight();
  void OnMouseWheel(wxMouseEvent& event);
  void ChangeZoomLevel(int level);
  void OnShowOrganisations();
  void OnFind();
  void OnOrgSelection();
  void OnOrgCancel();
  void GoTo(const MapLookup& lookup);

  OrgDialog* orgDialog_ = nullptr;
};
