#include "kvb/src/rules/Fatigue.h"

#include <string>

#include "common/addons/StartupValues.h"
#include "kvb/src/Units/NationTable.h"
#include "kvb/src/Units/PdtTable.h"
#include "kvb/src/Units/ScenarioDataFile.h"

Fatigue::Fatigue() : parameters_(std::make_unique<PdtTable>()) {
  pdtTable = parameters_.get();
}

Fatigue::~Fatigue() = default;

bool Fatigue::Read(CharString& errorText) {
  const bool baseRead = Replace::Read(errorText);
  parameters_->Reset(Nations().NationCount());
  if (pdtFileName.Length() == 0) return baseRead;
  const bool ownRead = ReadParameterFile(errorText);
  return baseRead && ownRead;
}

PdtTable* Fatigue::GetPdtTable() const { return parameters_.get(); }

bool Fatigue::ReadParameterFile(CharString& errorText) {
  ScenarioDataFile file("PDT", dataFolder, pdtFileName);
  if (!file.Open(errorText)) return false;
  std::string error;
  if (!parameters_->Read(file.Stream(), file.Path(), error)) {
    file.AppendReadFailure(errorText, error);
    return false;
  }
  return true;
}
