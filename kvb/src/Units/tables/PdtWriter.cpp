// Writing the parameter data file in its current version, field by field from the
// same description the reader walks.
#include <charconv>
#include <ostream>
#include <string>

#include "kvb/src/Units/tables/PdtFields.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// The shortest text that reads back as the same double.
std::string RealText(double value) {
  char text[32];
  // Without a precision argument to_chars picks the shortest round-trip form and ignores the
  // locale. That form of a double fits easily in 32 characters, so the error code is not examined.
  const auto result = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating null, so the end pointer sets the length.
  return std::string(text, result.ptr);
}

// Receives each field from DescribePdtFields and writes it as text. The range arguments are
// ignored, so values go out as they stand, without clamping.
class FieldWriter : public PdtFieldVisitor {
public:
  explicit FieldWriter(std::ostream& out) : out_(out) {}

  void Section(std::string_view name) override { out_ << "\n[" << name << "]\n"; }

  void Text(std::string_view key, CharString& value) override {
    out_ << key << " =";
    // An empty text ends right after the equals sign, with no trailing space.
    if (value.Length() > 0) out_ << ' ' << value;
    out_ << '\n';
  }

  void Integer(std::string_view key, int& value, IntRange) override { out_ << key << " = " << value << '\n'; }

  void Real(std::string_view key, double& value, RealRange) override {
    out_ << key << " = " << RealText(value) << '\n';
  }

  void Flag(std::string_view key, bool& value) override { out_ << key << " = " << (value ? 1 : 0) << '\n'; }

  void Time(std::string_view key, int& hour, int& minute) override {
    // Only the minute is padded: 6 and 5 give 6:05.
    out_ << key << " = " << hour << ':' << (minute < 10 ? "0" : "") << minute << '\n';
  }

  void Fraction(std::string_view key, int& numerator, int& denominator, IntRange) override {
    out_ << key << " = " << numerator << '/' << denominator << '\n';
  }

  void Integers(std::string_view key, std::span<int> values, IntRange) override {
    WriteList(key, values, [](int value) { return std::to_string(value); });
  }

  void Reals(std::string_view key, std::span<double> values, RealRange) override {
    WriteList(key, values, RealText);
  }

  void Flags(std::string_view key, std::span<bool> values) override {
    WriteList(key, values, [](bool value) { return std::string(value ? "1" : "0"); });
  }

private:
  template <class Value, class Format>
  void WriteList(std::string_view key, std::span<Value> values, Format format) {
    out_ << key << " =";
    for (const Value& value : values) out_ << ' ' << format(value);
    out_ << '\n';
  }

  std::ostream& out_;
};

}  // namespace

void PdtTable::Write(std::ostream& out) const {
  // The header carries kPdtFileVersion rather than the table's fileVersion, so a table read from
  // an older file is saved as the current version.
  out << kPdtFileSignature << ' ' << kPdtFileVersion << '\n';
  FieldWriter writer(out);
  // The description hands out writable references; the writer only reads through them.
  DescribePdtFields(const_cast<PdtTable&>(*this), writer);
  // The weather list is written here by hand in the form ReadWeatherPeriods parses, with marker 1
  // on the same line as its entry.
  out << "\n[Weather]\n";
  for (const WeatherPeriod& period : weather) {
    out << "1 ";
    period.Write(out);
  }
  // This marker is needed even for an empty list, because the reader fails if the input ends
  // without it.
  out << "0\n";
}
