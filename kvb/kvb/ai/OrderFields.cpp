/*
 * Turns order values into what the order window displays, with a defined answer for values it
 * cannot show.
 */
#include "kvb/kvb/ai/OrderFields.h"

#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Ai/records/AiOrgSummary.h"
#include "kvb/src/view/hexinfo/InfoArtLayout.h"

int ShownOrderType(int type) {
  switch (type) {
    case kAiDefendExtreme:
    case kAiDefend:
    case kAiAttack:
    case kAiAttackExtreme: return type;
    default: return kAiNoOrder;
  }
}

std::string OrderHexText(HexCoor hex) {
  // One negative coordinate is enough for "None".
  if (hex.x < 0 || hex.y < 0) return "None";
  return std::to_string(hex.x) + " " + std::to_string(hex.y);
}

OrgStrengthTexts OrgStrengthTextsOf(const AiOrgSummary& summary) {
  const int size = summary.TotalStrength();
  // Zero size is caught before the division. The percentage is cut, not rounded: 405 of 540 gives
  // 75, and 2 of 3 gives 66.
  const int health = size == 0 ? 0 : static_cast<int>(summary.TotalFireStrength() * 100.0 / size);
  return {std::to_string(size), std::to_string(health) + "%"};
}

// The column and row are checked before they are turned into pixels, so that no picture
// number, however large, overflows.
std::optional<PortraitRect> PortraitRectOf(int picture, int sheetWidth, int sheetHeight) {
  using namespace info_art;
  if (picture < 0) return std::nullopt;
  const int column = picture % kPortraitsPerRow;
  const int row = picture / kPortraitsPerRow;
  // The divisions count whole cells only. A sheet 120 high has two rows, so picture 24, in row 2,
  // has no portrait.
  if (column >= sheetWidth / kPortraitWidth || row >= sheetHeight / kPortraitHeight) return std::nullopt;
  return PortraitRect{column * kPortraitWidth, row * kPortraitHeight, kPortraitWidth, kPortraitHeight};
}
