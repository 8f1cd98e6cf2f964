#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// A label as a test name: its words run together, each begun in capitals, and everything
// but letters and digits left out ("the other side's units" gives "TheOtherSidesUnits").
std::string CaseName(std::string_view label);

// Names each case of a parameterised test by what the test framework prints of it (a case
// type's PrintTo gives its label), so that lists, filters and failures say which case it is:
//
//   INSTANTIATE_TEST_SUITE_P(Cases, FooTest, ::testing::Values(...), CaseLabelName());
//
// The labels must give different names.
struct CaseLabelName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return CaseName(::testing::PrintToString(info.param));
  }
};
