#pragma once

#include <optional>
#include <string>
#include <string_view>

// The player's answer to "Do you want to see the ... battle replay?".
enum class ReplayAnswer { Yes, No, Cancel };

// The icon of a message box.
enum class MessageIcon { Information, Warning, Error };

// Which time a side's key is asked: to open a file, or to set it, which asks it once more
// to confirm it, as the key is not shown while it is typed.
enum class SideKeyPrompt { Key, KeyAgain };

// The options that decide how turn files are written.
struct PbemOptions {
  bool encrypt = false;   // "PBEM Encryption"
  bool noSave = false;    // "PBEM No File Save"
  bool campaign = false;  // the battle is one of a campaign
};

// What the e-mail and hot-seat turn flow asks of the program around it: the options, the
// player's answers, the messages and the frame's own steps. The window answers with its
// dialogs and frame hooks; headless play and the tests answer in code.
class PbemTurnHooks {
public:
  virtual ~PbemTurnHooks() = default;

  virtual PbemOptions Options() const = 0;
  // The side's key, asked with the key dialog; nullopt when the player cancels.
  virtual std::optional<std::string> AskSideKey(int side, SideKeyPrompt prompt) = 0;
  virtual ReplayAnswer AskReplay(std::string_view question) = 0;
  virtual void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) = 0;
  // Hot seat: the player of the side is called to the computer with a beep when beeps are on
  // and the message, while nothing of the game shows; then the game shows as his side sees it.
  virtual void AnnounceHotSeatPlayer(int side, std::string_view text, std::string_view caption) = 0;

  // The frame's steps.
  // A turn file has been taken: the game on show is about to be replaced.
  virtual void ReleaseShownGame() {}
  virtual void StartAudio() {}
  // The same player goes on with a turn file it saved: the frame opens the game.
  virtual void GameOpened() {}
  // A new turn was taken over: with resetView the view starts afresh at the middle of the
  // units, else it is redrawn; the window's title names the battle.
  virtual void ShowTakenOverTurn(bool /*resetView*/) {}
  // The phase advance after a turn is taken over: the phase-start work runs when this
  // computer owns the phase (StartPhaseAndPost), and the window shows the new phase.
  virtual void AdvancePhase() = 0;
  // A campaign battle's turn file is ready to go back to the launcher.
  virtual void CampaignMailReady() {}
  // The player cancelled the replay question in a campaign battle: it ends here.
  virtual void CloseCampaignBattle() {}
};
