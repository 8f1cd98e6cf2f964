#include <string>

#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Melee.h"
#include "kvb/src/rules/Move.h"

// The odds compare the losses each side should expect at the middle of its loss range.
// The ratio is taken in single precision on purpose: a ratio of 1.6 or 1.2 in single
// precision is slightly above those values in double precision, and counts as above them.
// A defender's expected loss of 0 gives an infinite ratio (or no ratio when the
// attacker's is 0 too), as IEEE arithmetic defines it.
int Melee::OddsLevel(int attackerLoss, int defenderLoss) {
  const float ratio = static_cast<float>(attackerLoss) / static_cast<float>(defenderLoss);
  const double wide = ratio;
  if (ratio > 2.0f) return -3;
  if (ratio < 0.5f) return 3;
  if (wide > 1.6) return -2;
  if (ratio < 0.625f) return 2;
  if (wide > 1.2) return -1;
  if (wide < 5.0 / 6.0) return 1;
  return 0;
}

int Melee::MeleeOdds() const {
  const PdtTable& table = *GetPdtTable();
  return OddsLevel(table.AttackLoss(melee.defenderStrength, LossDraw::Midpoint),
                   table.DefenseLoss(melee.attackerStrength, LossDraw::Midpoint));
}

CharString Melee::PredictMelee(int& level) {
  const CharString refusal = CanResolveMelee();
  if (refusal.Length() > 0) {
    level = -4;
    return refusal;
  }
  const HexCoor d = melee.defendingHex;
  level = 4;
  if (BridgeMeleePossible()) return "Bridge Melee initiated";
  if (melee.structureMelee) return "Wall Melee initiated";
  if (melee.defenderStrength == 0) return "Automatic victory";
  if (!melee.allAttackersMounted && PushStrengthSuffices(melee.attackerStrength, d.x, d.y) &&
      SkirmishersCanRetreat(d.x, d.y, true)) {
    return "Skirmishers will evade melee";
  }
  level = MeleeOdds();
  const bool holdsGround =
      (melee.allAttackersMounted && HexIsInBlock(d.x, d.y)) || grid.Terrain(d.x, d.y) == TerrainType::Chateau;
  const bool fogOfWar = IsAutomaticWithFow(turnState.side) || IsAutomaticWithFow(OtherSide(turnState.side));
  std::string text = "No prediction";
  if (level != 0) {
    static const char* const kStrengthWords[] = {"", " (slight)", "", " (strong)"};
    text = "Advantage";
    if (!fogOfWar) text += kStrengthWords[level > 0 ? level : -level];
    text += level > 0 ? " attacker" : " defender";
  }
  if (holdsGround) text += "\n(Defender will not retreat)";
  if (!fogOfWar) text += "\n\n" + ForcesText();
  return text;
}
