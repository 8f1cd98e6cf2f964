#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>

namespace {

// A failed toolkit assertion fails the running test instead of opening a dialog that
// would wait for a click nobody gives.
void FailTestOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                      const wxString& message) {
  ADD_FAILURE_AT(file.utf8_str(), line) << "toolkit assertion in " << function.utf8_str().data() << ": "
                                        << condition.utf8_str().data() << " " << message.utf8_str().data();
}

}  // namespace

// The entry of the window test suites: the toolkit is set up once, with image
// handlers, and every test runs on this (the interface) thread.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();  // listing needs no display
  wxApp::SetInstance(new wxApp());
  wxInitializer toolkit(argc, argv);
  if (!toolkit.IsOk()) {
    std::fprintf(stderr, "the window toolkit could not start (is there a display?)\n");
    return 1;
  }
  wxSetAssertHandler(FailTestOnAssert);
  wxInitAllImageHandlers();
  return RUN_ALL_TESTS();
}
