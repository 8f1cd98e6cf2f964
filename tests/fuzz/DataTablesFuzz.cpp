// Any pair of load and weapon tables ends as tables or a reason, never a crash; the tables
// that read give finite damage curves at both map scales, and an order of battle reads
// against them. The input is "Loads.dat", a line "--- Weapons.dat ---", then "Weapons.dat".
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "kvb/src/Units/oob/LoadDamageCurve.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "tests/fuzz/FuzzFolder.h"
#include "tests/fuzz/FuzzProcess.h"

namespace {

constexpr std::string_view kWeaponsLine = "\n--- Weapons.dat ---\n";
constexpr int kRangeSteps[] = {40, 100};

std::string ShippedOrderOfBattle() {
  std::ifstream file(std::string(FWN_GAME_HOME) + "/OOBs/TarrowFord.oob");
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool Finite(const DamageCurve& curve) {
  for (double value : curve) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

// Every load of every weapon, as a scenario's opening builds the damage tables.
void CheckDamageCurves(const OrderOfBattle& oob) {
  static std::ostream nowhere(nullptr);
  for (const WeaponRecord& weapon : oob.Weapons()) {
    for (const LoadRecord* load : weapon.loads) {
      if (!load) continue;
      for (int step : kRangeSteps) {
        DamageCurve soft{};
        DamageCurve hard{};
        BuildLoadDamageCurve(*load, step, soft, hard, nowhere);
        if (!Finite(soft) || !Finite(hard)) std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  PrepareFuzzProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzFolder folder("fuzz_data_tables");
  static const std::string units = ShippedOrderOfBattle();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find(kWeaponsLine);
  folder.Write("Loads.dat", input.substr(0, split));
  const std::string_view weapons =
      split == std::string_view::npos ? std::string_view() : input.substr(split + kWeaponsLine.size());
  folder.Write("Weapons.dat", weapons);
  OrderOfBattle oob;
  CharString error;
  if (!oob.ReadDataTables(folder.Path(), error)) {
    if (error.Length() == 0) std::abort();  // a failure names its reason
    return 0;
  }
  CheckDamageCurves(oob);
  std::istringstream in(units);
  if (!oob.Read(in, error) && error.Length() == 0) std::abort();
  return 0;
}
