#pragma once

#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/view/hexinfo/PanelText.h"

class Control;

// The box of one unit or leader in the hex panel, as its texts need it.
struct UnitBoxView {
  const Control& game;
  HexCoor hex;
  const UnitNode& node;
  int cellWidth = 0;    // the unit cell's width (or the leader cell's for a leader)
  int stripWidth = 0;   // the name strip's size
  int stripHeight = 0;
  bool altLabels = false;               // state labels without their light background
  bool organisationHighlighted = false;  // the map highlights the unit's organisation
};

// Every text of a unit or leader box. What a side the computer plays with fog of war may
// not reveal comes out as "Unknown", "?" or a rounded size.
class UnitBoxTexts {
public:
  explicit UnitBoxTexts(const UnitBoxView& view);

  // The unit's side is played by the computer with fog of war.
  bool IsHidden() const { return hidden_; }
  bool IsCaptured() const { return captured_; }

  // Normal view.
  PanelTexts NameLines() const;
  PanelTexts UnitLines() const;
  PanelTexts StateLabels() const;
  PanelTexts LeaderCommandLines() const;
  // Details view.
  PanelTexts OrganisationChain() const;
  PanelTexts LeaderDetails() const;
  PanelTexts WeaponDetails() const;

private:
  const MapUnit& Unit() const { return view_.node.value; }
  int X() const { return view_.hex.x; }
  int Y() const { return view_.hex.y; }
  bool IsConcealed() const;
  bool IsSpottedClose() const;

  // Unit lines, one each; the offset grows as the line says.
  void AddSizeLine(PanelTexts& lines, int& offset) const;
  void AddShareLine(PanelTexts& lines, int& offset) const;
  void AddQualityLine(PanelTexts& lines, int& offset) const;
  void AddPhaseLine(PanelTexts& lines, int& offset) const;
  void AddMovementLine(PanelTexts& lines, int& offset) const;
  void AddFatigueLine(PanelTexts& lines, int& offset) const;
  void AddAbilityLine(PanelTexts& lines, int& offset) const;
  void AddSiegeGearLine(PanelTexts& lines, int& offset) const;
  void AddFormationLine(PanelTexts& lines) const;
  std::string FormationText(RgbColour& colour) const;
  std::string KindFormationText(const std::string& formation) const;
  bool IsFullStrengthColoured() const;
  int RemainingMovement() const;

  UnitBoxView view_;
  int side_ = -1;
  bool hidden_ = false;
  bool captured_ = false;
};

// A shadowed line of the unit-line font, 18 pixels high from (left, top).
PanelText ShadowedLine(const std::string& text, int left, int top, int right, RgbColour colour,
                       PanelFont font = PanelFont::kUnitLine);
