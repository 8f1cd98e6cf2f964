#pragma once

#include <span>
#include <string_view>

#include "common/addons/CharString.h"

class PdtTable;

// The parameter data file (docs/formats/parameter-data.md) opens with the signature and
// its version, gives every field of the table by section and name, and ends with the
// weather list.
inline constexpr int kPdtFileVersion = 7;
inline constexpr std::string_view kPdtFileSignature = "Ferrowen parameter data, version";

// Bounds of a value in a parameter file, both ends included.
struct IntRange {
  int low;
  int high;
};
struct RealRange {
  double low;
  double high;
};

// One field of the parameter file after another, section by section: the reader
// and the writer both walk this one description, so files round-trip by construction.
class PdtFieldVisitor {
public:
  virtual ~PdtFieldVisitor() = default;
  // Starts a section; the fields before the first section form the file's header.
  virtual void Section(std::string_view name) = 0;
  virtual void Text(std::string_view key, CharString& value) = 0;
  virtual void Integer(std::string_view key, int& value, IntRange range) = 0;
  virtual void Real(std::string_view key, double& value, RealRange range) = 0;
  virtual void Flag(std::string_view key, bool& value) = 0;
  // "h:mm" on the 24-hour clock.
  virtual void Time(std::string_view key, int& hour, int& minute) = 0;
  // "a/b" with a positive denominator.
  virtual void Fraction(std::string_view key, int& numerator, int& denominator, IntRange range) = 0;
  // Lists of values: one to values.size() entries; entries not given keep their value.
  virtual void Integers(std::string_view key, std::span<int> values, IntRange range) = 0;
  virtual void Reals(std::string_view key, std::span<double> values, RealRange range) = 0;
  virtual void Flags(std::string_view key, std::span<bool> values) = 0;
};

// Walks every field of the table except the weather list, which closes the file in its
// own text form.
void DescribePdtFields(PdtTable& table, PdtFieldVisitor& visitor);
