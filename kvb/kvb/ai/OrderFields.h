#pragma once

#include <optional>
#include <string>

#include "kvb/src/Units/map/HexCoor.h"

struct AiOrgSummary;

// What the order window shows of an order and of its organisation, without a display.

// The type whose button is set for an order: the four Defend and Attack types their own,
// any other value "No Order".
int ShownOrderType(int type);

// "x y" of a hex; "None" when the order has no such hex.
std::string OrderHexText(HexCoor hex);

// The organisation's men, its own and those below it, and the share of them fit to fight
// after the fatigue and disorder reductions, in whole percent; 0% without men.
struct OrgStrengthTexts {
  std::string size;    // "540"
  std::string health;  // "75%"

  bool operator==(const OrgStrengthTexts&) const = default;
};
OrgStrengthTexts OrgStrengthTextsOf(const AiOrgSummary& summary);

// Where a leader's portrait lies in the portrait sheet: twelve cells of 48 by 60 to a row.
struct PortraitRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const PortraitRect&) const = default;
};
// The picture number comes from the order of battle: a number whose cell does not lie
// wholly inside the loaded sheet, a negative one among them, has no portrait.
std::optional<PortraitRect> PortraitRectOf(int picture, int sheetWidth, int sheetHeight);
