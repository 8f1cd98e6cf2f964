#include "kvb/src/Units/oob/LoadDamageCurve.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "kvb/src/Units/oob/LoadRecord.h"

namespace {

constexpr double kFinalFraction = 0.1;

double RoundToHundredths(double value) { return std::round(value * 100.0) / 100.0; }

// Every input finite, the damage and ranges within the curve's meaning.
bool ValidParameters(const LoadRecord& load, int rangeStep) {
  const bool finite = std::isfinite(load.minRange) && std::isfinite(load.effRange) && std::isfinite(load.maxRange) &&
                      std::isfinite(load.softDamage) && std::isfinite(load.hardDamage) &&
                      std::isfinite(load.effDamage);
  return finite && load.softDamage > 0 && load.hardDamage >= 0 && load.maxRange > 0 && rangeStep > 0 &&
         load.minRange >= 0;
}

// The factor that brings the base down to the final fraction over `span` steps; 1 when
// there is no span or no positive base, so the curve never becomes inf or NaN.
double DecayFactor(double base, double span) {
  if (span <= 0 || base <= 0) return 1.0;
  return std::pow(kFinalFraction / base, 1.0 / span);
}

bool Reject(const LoadRecord& load, DamageCurve& soft, DamageCurve& hard, std::ostream& errors) {
  soft.fill(0.0);
  hard.fill(0.0);
  errors << "Invalid input parameters for damage curve calculation for Load ID: " << load.id << '\n';
  return false;
}

}  // namespace

bool BuildLoadDamageCurve(const LoadRecord& load, int rangeStep, DamageCurve& soft, DamageCurve& hard,
                          std::ostream& errors) {
  soft.fill(0.0);
  hard.fill(0.0);
  if (!ValidParameters(load, rangeStep)) return Reject(load, soft, hard, errors);
  const double step = rangeStep;
  const double g = std::ceil(load.minRange / step);
  const double n = std::ceil(load.maxRange / step);
  const double h = std::ceil(load.effRange / step);
  double peakSoft = load.softDamage;
  double peakHard = load.hardDamage;
  double softSlope = 0.0;
  double hardSlope = 0.0;
  double tail = n - g;
  if (load.effRange > load.minRange && h > g) {
    // EFF_DMG% is a factor on the base damage (the shipped loads hold 1.0 to 1.8).
    peakSoft = load.effDamage * load.softDamage;
    peakHard = load.effDamage * load.hardDamage;
    softSlope = (peakSoft - load.softDamage) / (h - g);
    hardSlope = (peakHard - load.hardDamage) / (h - g);
    tail = n - h;
  }
  const double factor = DecayFactor(peakSoft > 0 ? peakSoft : peakHard, tail + 1);
  const double decayStart = h != 0 ? h : g;
  const int lastStep = static_cast<int>(std::min(n, static_cast<double>(kDamageCurveSteps - 1)));
  if (n > kDamageCurveSteps - 1) {
    errors << "Damage curve of Load ID: " << load.id << " reaches past step " << kDamageCurveSteps - 1
           << " and is cut there\n";
  }
  for (int i = 0; i <= lastStep; ++i) {
    double softValue = 0.0;
    double hardValue = 0.0;
    if (i >= g && h != 0 && i <= h) {
      softValue = (i - g) * softSlope + load.softDamage;
      hardValue = (i - g) * hardSlope + load.hardDamage;
    } else if (i >= g) {
      const double decay = std::pow(factor, i - decayStart);
      softValue = decay * peakSoft;
      hardValue = decay * peakHard;
    }
    soft[i] = RoundToHundredths(softValue);
    hard[i] = RoundToHundredths(hardValue);
    // A base far below the final fraction makes the decay grow without bound.
    if (!std::isfinite(soft[i]) || !std::isfinite(hard[i])) return Reject(load, soft, hard, errors);
  }
  return true;
}
