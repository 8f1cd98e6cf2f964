/*
 * Starts the program and ends it around the wxWidgets event loop. OnInit hands over to
 * InitInstance, which sets up messages, engine, settings and launch options in that order before
 * it creates and shows the main window. Returning false at any step ends the run without the event
 * loop, and wxWidgets then does not call OnExit. The options parsed at the start are kept, since
 * ExitInstance needs them to start the launcher again.
 */
#include "kvb/kvb/Application.h"

#include <wx/gdicmn.h>
#include <wx/image.h>

#include "common/addons/Auxiliary.h"
#include "common/addons/GameSettings.h"
#include "common/addons/Logging.h"
#include "common/addons/StartupValues.h"
#include "common/xmfc/DialogMessageSink.h"
#include "common/xmfc/WaitCursor.h"
#include "common/xmfc/WxText.h"
#include "kvb/kvb/GameObjectStart.h"
#include "kvb/kvb/MainWindow.h"
#include "kvb/kvb/ProgramFlags.h"
#include "kvb/kvb/Relaunch.h"
#include "kvb/src/Units/support/EngineStartUp.h"
#include "kvb/src/view/window/PictureMemory.h"

std::optional<int> Application::startupExitCode;

Application::Application() = default;
Application::~Application() = default;

bool Application::OnInit() { return InitInstance(); }

int Application::OnExit() {
  ExitInstance();
  return wxApp::OnExit();
}

bool Application::InitInstance() {
  KeepPictureMemoryForReuse();
  wxInitAllImageHandlers();
  messageSink_ = std::make_unique<DialogMessageSink>();
  // Installed ahead of StartEngine() so that its failure can already be shown. The application
  // keeps ownership of the sink.
  InstallMessageSink(messageSink_.get());
  if (const std::optional<std::string> noTitle = StartEngine()) {
    ShowMessage(*noTitle, kProgramCaption);
    startupExitCode = 1;
    return false;
  }
  OpenGameSettings(companyKey.c_str());

  std::vector<std::string> arguments;
  // Starts at 1 to leave out the program's own name.
  for (int i = 1; i < argc; ++i) arguments.push_back(ToFilePath(argv[i]));
  ParseLaunchOptions(JoinArguments(arguments), options_);
  if (options_.logLevel) SetLogLevel(*options_.logLevel);
  OpenGettingStarted = options_.gettingStarted;

  MainWindow* frame = nullptr;
  try {
    // The constructor can throw StartupFailure; no frame exists then, so only the exit code is
    // kept.
    frame = new MainWindow(options_.scenario, options_.launchMode, options_.openFlag, options_.campaign,
                           options_.campaignSide);
  } catch (const StartupFailure& failure) {
    startupExitCode = failure.ExitCode();
    return false;
  }
  if (!frame->OnCreate()) {
    // A wxWidgets top-level window is disposed of through Destroy(), not delete.
    frame->Destroy();
    return false;
  }
  SetTopWindow(frame);
  // Without a window manager nothing maximizes a window: it is given the screen's work
  // area first, which a window manager then keeps.
  frame->SetSize(wxGetClientDisplayRect());
  frame->Maximize(true);
  frame->Show(true);
  frame->Update();
  return true;
}

// The launcher started this run: it starts again, with a campaign battle's result.
void Application::ExitInstance() {
  if (!options_.startedByLauncher) return;
  WaitCursor wait;
  StartLauncher(options_, GameHome(), FinalVictoryLevel, CampaignMailState);
}
