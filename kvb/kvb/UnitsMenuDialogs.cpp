// The dialogs the unit commands open. Until they are built each closes without a choice,
// and the artillery dialog lists no guns.
#include "kvb/kvb/UnitsMenu.h"
#include "kvb/kvb/UnitsMenuFrame.h"

std::optional<HexDirection> UnitsMenuFrame::ChooseFlankDirection(HexDirection /*facing*/) { return std::nullopt; }

std::optional<HexDirection> UnitsMenuFrame::ChooseDirection(const DirectionSet& /*allowed*/,
                                                            const CharString& /*title*/) {
  return std::nullopt;
}

std::optional<std::vector<int>> UnitsMenuFrame::ChooseUnits(int /*x*/, int /*y*/,
                                                            const std::vector<int>& /*preselected*/) {
  return std::nullopt;
}

std::optional<int> UnitsMenuFrame::ChooseFireTarget(std::span<const int> /*positions*/, int /*x*/, int /*y*/,
                                                    int /*targetX*/, int /*targetY*/) {
  return std::nullopt;
}

bool UnitsMenuFrame::RefreshArtillery() { return false; }

void UnitsMenuFrame::RemoveSelectedArtillery() {}

void UnitsMenuFrame::HideArtillery() {}
