// Two copies of the program play one network battle on this computer: the test's own window
// hosts, and a second copy of this test program, on a virtual display of its own, joins as the
// caller by "localhost". Each drives its own window with typed keys; they meet only through
// the network session, and tell each other what they see through files in a shared folder.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/addons/GameSettings.h"
#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/commands/UnitMoves.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/remote/CommDialog.h"
#include "kvb/kvb/remote/IPAddressDialog.h"
#include "kvb/kvb/remote/KeyDialog.h"
#include "kvb/kvb/remote/PlayerDialog.h"
#include "kvb/kvb/reports/ReportDialog.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/remote/NetworkPortSetting.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/kvb/FireLayout.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"
#include "tests/kvb/kvb/UnitFinder.h"
#include "tests/kvb/kvb/remote/ChatTyping.h"
#include "tests/kvb/kvb/remote/TypedDialogAnswer.h"
#include "tests/kvb/kvb/remote/UnitsOnMap.h"
#include "tests/kvb/src/rules/FireFixture.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kScenario = "TarrowFord.scn";
constexpr const char* kCallerTest = "NetworkTwoComputersTest.CallerComputer";
constexpr const char* kCallerChat = "Holding the ford";

// What the host gives the caller's process, in its environment.
constexpr const char* kFolderVariable = "FWN_CALLER_FOLDER";
constexpr const char* kPortVariable = "FWN_CALLER_PORT";
constexpr const char* kPasswordVariable = "FWN_CALLER_PASSWORD";

// The files the two computers tell each other by, in the shared folder.
constexpr const char* kFightFile = "fight";        // the firer's and the target's hexes, "x y x y"
constexpr const char* kJoinedFile = "joined";      // the caller has the game and commands its side
constexpr const char* kExpectedFile = "expected";  // what the host sees after its fire and move
constexpr const char* kSeenFile = "seen";          // the caller's units once they matched
constexpr const char* kLeaveFile = "leave";        // the host is done: the caller leaves

// What the two computers must agree on after the host's fire and move: the units on the map,
// and every unit of the fight's two hexes whole.
std::string SharedView(const Control& game, const FireGround& fight) {
  return UnitsOnMap(game) + UnitsInHex(game, fight.firer) + UnitsInHex(game, fight.target);
}

std::optional<std::string> ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Written under another name and renamed, so that the other process never reads half of it.
void WriteText(const fs::path& path, const std::string& text) {
  const fs::path partial = path.string() + ".part";
  std::ofstream(partial, std::ios::binary) << text;
  fs::rename(partial, path);
}

// A port of the loopback address that nothing listens on now, as the system picks it.
std::uint16_t FreeLoopbackPort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  std::uint16_t port = 0;
  if (bind(probe, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
      getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(probe);
  return port;
}

// The caller's process: this test program on a virtual display of its own, running only the
// caller's test, in a process group of its own so that a hung one is killed whole.
class CallerProcess {
public:
  CallerProcess(const fs::path& folder, std::uint16_t port, const std::string& password) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string variable(*entry);
      // The host's test sharding and result file are not the caller's.
      if (variable.rfind("GTEST_", 0) == 0 || variable.rfind("DISPLAY=", 0) == 0) continue;
      environment.push_back(variable);
    }
    environment.push_back(std::string(kFolderVariable) + "=" + folder.string());
    environment.push_back(std::string(kPortVariable) + "=" + std::to_string(port));
    environment.push_back(std::string(kPasswordVariable) + "=" + password);
    const std::string script = FWN_TEST_SOURCE_DIR "/support/own-display.sh";
    const std::string program = fs::read_symlink("/proc/self/exe").string();
    const std::string filter = std::string("--gtest_filter=") + kCallerTest;
    const std::string output = (folder / "caller-output.txt").string();
    std::vector<char*> arguments{const_cast<char*>(script.c_str()), const_cast<char*>(program.c_str()),
                                 const_cast<char*>(filter.c_str()), nullptr};
    std::vector<char*> variables;
    for (std::string& variable : environment) variables.push_back(variable.data());
    variables.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    if (posix_spawn(&pid_, script.c_str(), &files, &attributes, arguments.data(), variables.data()) != 0) pid_ = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
  }

  // A caller still running when the test ends is killed with its display.
  ~CallerProcess() {
    if (pid_ <= 0 || status_) return;
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

  bool Started() const { return pid_ > 0; }

  // Whether the process has ended; its exit status is kept.
  bool Ended() {
    if (status_) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    status_ = status;
    return true;
  }
  bool Succeeded() const { return status_ && WIFEXITED(*status_) && WEXITSTATUS(*status_) == 0; }

private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

class NetworkTwoComputersTest : public MainWindowFixture {
protected:
  Control& Game() const { return frame_->Game(); }
  std::string StatusLine() const { return frame_->GetStatusBar()->GetStatusText(0).ToStdString(); }

  // The demo in a window whose network settings name the port.
  void OpenOnPort(std::uint16_t port) {
    Open(kScenario);
    ASSERT_TRUE(SetOption("save", 0));
    ASSERT_TRUE(WriteRegistryDword(kNetworkSettingsSection, kNetworkPortSetting, port));
    frame_->Moves().SetPathTimeLimit(0);
  }

  // The map scrolled to the fight, pictured.
  bool FightPicture(const FireGround& fight, const std::string& name) {
    frame_->GoToHex(fight.target.x, fight.target.y, 1);
    return Picture(*frame_, name);
  }

  bool Picture(wxWindow& window, const std::string& name) {
    window.Raise();
    PumpMessages();
    return SaveScreenPicture(window, name).IsOk();
  }

  ModalAnswerer<ReportDialog> reports_;
};

class NetworkTwoComputersHostTest : public NetworkTwoComputersTest, public testing::WithParamInterface<const char*> {};

// The host's side: lays out bowmen of its side two hexes from a unit of the caller's, hosts
// from the dialogs and starts the caller; its bowmen fire with a right click and a unit moves
// with the keypad; then it waits until the caller's units match and the caller's chat line shows.
TEST_P(NetworkTwoComputersHostTest, TheCallerSeesTheHostsFireAndMoveAndTheHostTheCallersChat) {
  const std::string password = GetParam();
  const std::uint16_t port = FreeLoopbackPort();
  ASSERT_NE(port, 0);
  // The fire's draws follow the week: fixed, it goes alike on every run.
  const fire::FixedWeek week;
  OpenOnPort(port);
  // The small map has no open ground away from the armies.
  const std::optional<FireGround> fight = FindFireGround(Game(), false);
  ASSERT_TRUE(fight);
  const MapUnit* bows =
      FindSideUnit(Game(), 0, [&](const MapUnit& u) { return !u.item->IsGun() && Game().HasRangedLoad(u); });
  const MapUnit* enemy = FindSideUnit(Game(), 1, [](const MapUnit& u) { return !u.item->IsGun(); });
  ASSERT_TRUE(bows && enemy);
  MoveIntoFight(Game(), *bows, fight->firer);
  MoveIntoFight(Game(), *enemy, fight->target);
  Game().RecomputeSpotting();
  {
    const TypedDialogAnswer<PlayerDialog> player(
        {{PlayerDialog::kNameField, "Anna"}, {PlayerDialog::kPasswordField, password}});
    SendCommand(kCmdNetworkHost);
  }
  ASSERT_EQ(frame_->Mode(), ModemMode::NetworkHost) << StatusLine();

  const TempFolder shared;
  std::ostringstream fightHexes;
  fightHexes << fight->firer.x << ' ' << fight->firer.y << ' ' << fight->target.x << ' ' << fight->target.y;
  WriteText(shared.Path() / kFightFile, fightHexes.str());
  CallerProcess caller(shared.Path(), port, password);
  ASSERT_TRUE(caller.Started());
  const auto callerOutput = [&] { return ReadText(shared.Path() / "caller-output.txt").value_or(""); };
  ASSERT_TRUE(PumpUntil([&] { return fs::exists(shared.Path() / kJoinedFile) || caller.Ended(); }))
      << "the caller never joined:\n"
      << callerOutput();
  ASSERT_FALSE(caller.Ended()) << callerOutput();
  ASSERT_TRUE(PumpUntil([&] { return frame_->Players().Players(1).Count() == 1; })) << "no player of the other side";

  // The fire at the caller's unit, then the move: the top unit of a stack, one hex down with keypad 2.
  const std::string targetBefore = UnitsInHex(Game(), fight->target);
  FireTopUnitAt(fight->firer, fight->target);
  ASSERT_TRUE(Game().unitStacks.At(fight->firer.x, fight->firer.y).Head()->value.Has(kFired))
      << "the bowmen did not fire: " << StatusLine();
  EXPECT_NE(UnitsInHex(Game(), fight->target), targetBefore) << "the fire left the caller's unit as it was";
  if (!frame_->IsMoveMode()) SendCommand(kCmdMouseMode);
  HexCoor start;
  ASSERT_TRUE(FindStackWithRoomBelow(Game(), start));
  ASSERT_TRUE(MoveTopUnitByKey(start, WXK_NUMPAD2, {0, 1}).IsSet())
      << "keypad 2 did not move the unit: " << StatusLine();
  const std::string seen = SharedView(Game(), *fight);
  WriteText(shared.Path() / kExpectedFile, seen);

  const std::string chatLine = std::string("Bob: ") + kCallerChat;
  ASSERT_TRUE(PumpUntil([&] {
    return caller.Ended() ||
           (frame_->ChatWindow() && frame_->ChatWindow()->History().find(chatLine) != std::string::npos);
  })) << "the caller's chat line never showed:\n"
      << callerOutput();
  ASSERT_FALSE(caller.Ended()) << callerOutput();
  EXPECT_EQ(ReadText(shared.Path() / kSeenFile), seen) << "the caller's map differs";
  EXPECT_TRUE(
      Picture(*frame_->ChatWindow(), std::string("network-two-host-chat") + (password.empty() ? "" : "-password")));
  EXPECT_TRUE(FightPicture(*fight, std::string("network-two-host") + (password.empty() ? "" : "-password")));

  WriteText(shared.Path() / kLeaveFile, "");
  ASSERT_TRUE(PumpUntil([&] { return caller.Ended(); })) << "the caller never ended:\n" << callerOutput();
  EXPECT_TRUE(caller.Succeeded()) << callerOutput();
  ASSERT_TRUE(PumpUntil([&] { return frame_->Players().Players(1).Count() == 0; })) << "the caller's leaving not told";
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutPassword, NetworkTwoComputersHostTest, testing::Values("", "river crossing"));

// The caller's side, run only in the process the host's test starts: joins by "localhost"
// from the dialogs, waits until its units and the fight's match the host's, and sends a chat line.
TEST_F(NetworkTwoComputersTest, CallerComputer) {
  const char* folderText = std::getenv(kFolderVariable);
  if (folderText == nullptr) GTEST_SKIP() << "run by the host's test in a process of its own";
  const fs::path folder(folderText);
  const std::string password = std::getenv(kPasswordVariable) ? std::getenv(kPasswordVariable) : "";
  FireGround fight;
  std::istringstream(ReadText(folder / kFightFile).value_or("")) >> fight.firer.x >> fight.firer.y >> fight.target.x >>
      fight.target.y;
  OpenOnPort(static_cast<std::uint16_t>(std::stoi(std::getenv(kPortVariable))));
  // Alone on its side, the caller becomes its Commander and keeps the key it is offered.
  const ModalAnswerer<KeyDialog> key(wxID_OK);
  {
    const TypedDialogAnswer<PlayerDialog> player(
        {{PlayerDialog::kNameField, "Bob"}, {PlayerDialog::kPasswordField, password}});
    const TypedDialogAnswer<IPAddressDialog> address({{IPAddressDialog::kAddressField, "localhost"}});
    SendCommand(kCmdNetworkCaller);
  }
  ASSERT_EQ(frame_->Mode(), ModemMode::NetworkCaller) << StatusLine();
  ASSERT_TRUE(PumpUntil([&] { return frame_->IsCommanderOf(1) && key.Count() >= 1; }))
      << "never became the Commander of its side";
  WriteText(folder / kJoinedFile, "");

  ASSERT_TRUE(PumpUntil([&] {
    const std::optional<std::string> expected = ReadText(folder / kExpectedFile);
    return expected && *expected == SharedView(Game(), fight);
  })) << "the host's fire and move never arrived; the host's units:\n"
      << ReadText(folder / kExpectedFile).value_or("none") << "this computer's:\n"
      << SharedView(Game(), fight);
  const std::string password_suffix = password.empty() ? "" : "-password";
  EXPECT_TRUE(FightPicture(fight, "network-two-caller" + password_suffix));
  WriteText(folder / kSeenFile, SharedView(Game(), fight));
  TypeIntoChat(*frame_, kCallerChat);
  EXPECT_TRUE(Picture(*frame_->ChatWindow(), "network-two-caller-chat" + password_suffix));

  ASSERT_TRUE(PumpUntil([&] { return fs::exists(folder / kLeaveFile); })) << "the host never finished";
  SendCommand(kCmdNetworkCaller);
  EXPECT_EQ(frame_->Mode(), ModemMode::None);
}

}  // namespace
