/*
 * Checks how CreateGameObject behaves when the game object cannot be built and when it can. One
 * test passes it makers that throw, then looks at the exit code and the message recorded; the
 * other builds from the game files under FWN_SOURCE_HOME and expects silence.
 */
#include "kvb/kvb/GameObjectStart.h"

#include <gtest/gtest.h>

#include <new>

#include "common/addons/Auxiliary.h"
#include "kvb/src/Ai/control/Control.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/TitleScope.h"

namespace {

TEST(GameObjectStartTest, AFailedGameObjectEndsStartUpWithTheReasonShown) {
  struct Case {
    std::function<std::unique_ptr<Control>()> make;
    std::string shown;
  };
  // A bad_alloc is no runtime_error and an int is no exception object, so both get the general
  // text; the runtime_error's own text is shown.
  const Case cases[] = {
      {[]() -> std::unique_ptr<Control> { throw std::runtime_error("Invalid or missing weapons.dat"); },
       "Invalid or missing weapons.dat"},
      {[]() -> std::unique_ptr<Control> { throw std::bad_alloc(); },
       "An unexpected, non-runtime error occurred during Control construction."},
      {[]() -> std::unique_ptr<Control> { throw 7; },
       "An unexpected, non-runtime error occurred during Control construction."},
  };
  for (const Case& test : cases) {
    // A new sink for each case, so that one message is the right count each time.
    RecordingMessageSink messages;
    try {
      CreateGameObject(test.make);
      ADD_FAILURE() << "start-up went on without a game object";
    } catch (const StartupFailure& failure) {
      EXPECT_EQ(failure.ExitCode(), 1);
    }
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, test.shown);
    EXPECT_EQ(messages.Messages()[0].caption, "Weapon data initialization error");
  }
}

TEST(GameObjectStartTest, ABuiltGameObjectIsHandedOverQuietly) {
  TitleScope title;
  const std::string previousHome = GameHome();
  SetGameHome(FWN_SOURCE_HOME);
  RecordingMessageSink messages;
  const std::unique_ptr<Control> game = CreateGameObject();
  EXPECT_NE(game, nullptr);
  EXPECT_TRUE(messages.Messages().empty());
  // The checks above are EXPECTs, so the old home is put back even when they fail.
  SetGameHome(previousHome);
}

}  // namespace
