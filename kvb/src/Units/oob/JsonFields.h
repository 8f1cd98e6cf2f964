#pragma once

// Reading the fields of one JSON record. Every key must be present; a value of the wrong
// type throws the JSON library's exception, whose message the record parsers report.

#include <string>

#include <nlohmann/json_fwd.hpp>

// Any JSON number or boolean; a real is truncated toward zero. A value outside the 32-bit
// range throws std::out_of_range rather than wrapping.
int JsonInt(const nlohmann::json& record, const char* key);
double JsonReal(const nlohmann::json& record, const char* key);
std::string JsonText(const nlohmann::json& record, const char* key);
