#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A report's text as the report window holds it: at most this many characters.
inline constexpr std::size_t kReportTextCapacity = 10240;

// The text in window line form: every line feed becomes a carriage return and a line
// feed, except one that ends the text, which is dropped. The copy stops before the first
// character or pair that would no longer fit into the capacity, so a pair is never split.
std::string ReportWindowText(std::string_view text, std::size_t capacity = kReportTextCapacity);
