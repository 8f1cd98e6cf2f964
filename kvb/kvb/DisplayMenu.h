#pragma once

#include "kvb/kvb/MeleeMenu.h"

class wxMouseEvent;

// The layer of the View menu: what the map shows and how near.
class DisplayMenu : public MeleeMenu {
public:
  DisplayMenu(bool campaign, int campaignSide);

  bool OnCreate() override;

  // Levels 0 to 4; the 3D levels only with their art. Alt keeps the hex in the middle of
  // the view there, else the current hex comes to the middle.
  void SetZoomLevel(int level);

private:
  void BindViewSwitches();
  void BindHighlightCommands();
  void BindHexHighlightCommands();
  void BindZoomCommands();
  void OnJumpDialog();
  void OnOrganisationHighlight();
  void OnMouseWheel(wxMouseEvent& event);
};
