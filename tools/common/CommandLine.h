#pragma once

// What the command-line tools share: reading a whole number from a word, and the main
// function's run from the words after the program name to the exit code.
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace command_line {

// The word read as a whole number; nullopt unless every character belongs to it.
template <class Number>
std::optional<Number> WholeNumber(const std::string& text) {
  Number value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Parses the words after the program name and runs the tool with them; words that do not
// parse print the usage and give the exit code for unusable arguments. "--help" alone
// prints the usage and succeeds.
template <class Arguments, class Parse, class Run>
int RunTool(int argc, char** argv, Parse parse, Run run, const std::string& usage, int unusableCode) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words == std::vector<std::string>{"--help"}) {
    std::cout << usage;
    return 0;
  }
  const std::optional<Arguments> arguments = parse(words);
  if (!arguments) {
    std::cerr << usage;
    return unusableCode;
  }
  return run(*arguments);
}

}  // namespace command_line
