#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <wx/accel.h>
#include <wx/timer.h>

#include "common/addons/CharString.h"
#include "common/xmfc/CSmartDialog.h"

class wxButton;
class wxTextCtrl;

// The modeless "A/I Action Dialog" through which the player follows and paces the computer
// opponent: each choice and result shows in its text; Step goes on by one, Run steps by
// itself at the speed's pace and Cancel stops the computer. While it shows a result the
// frame is disabled, so that nothing else touches the game between two steps. At the top
// speed (0 ms) while running it stays hidden and the frame stays usable, so that the
// speed, pause and Escape keys reach it.
class AIAction : public CSmartDialog {
public:
  static constexpr int kTextId = 1401;
  static constexpr int kRunId = 1402;
  static constexpr int kHelpId = 9;
  static constexpr int kStepTimer = 1;
  static constexpr int kDefaultSpeed = 1000;
  // The text box holds at most this many characters.
  static constexpr std::size_t kTextCapacity = 4095;

  // No window until Create.
  AIAction();
  ~AIAction() override;

  // Makes the hidden window with the frame as its parent.
  bool Create(wxWindow* frame);
  void SetCallbacks(std::function<void()> step, std::function<void()> cancel);
  // Keys of the frame that work in the window too; their commands go to the frame.
  void ForwardKeys(const std::vector<wxAcceleratorEntry>& keys);

  // Shows a choice or a result; when running, Step is pressed after the speed's delay.
  void ShowText(const CharString& text);
  // Run: switches automatic stepping on or off; switched on, it steps at once.
  void OnRun();
  void SetRunning(bool running);
  // A speed command. Results in the window: the window shows (hides at the top speed) and
  // steps at once, left running. Results on the map: the window's timer steps after the
  // new delay, and the pause ends.
  void SetSpeed(int milliseconds, bool onMapResults);
  // Pausing stops the window's timer; resuming starts it with the speed.
  void SetPaused(bool paused);
  // Unpaused at the default speed.
  void ResetSpeed();
  // The Step button, pressed by the player, the window's timer or the speed commands.
  void PressStep();
  // Shows the window with its text over the disabled frame.
  void ShowOverFrame();

  bool IsRunning() const { return running_; }
  bool IsPaused() const { return paused_; }
  int Speed() const { return speed_; }
  const CharString& Text() const { return text_; }
  bool IsStepArmed() const { return timer_.IsRunning(); }
  wxTextCtrl& TextBox() const { return *edit_; }
  wxButton& RunButton() const { return *runButton_; }

protected:
  void OnInitDialog() override;
  // Step.
  void OnOK() override;
  void OnCancel() override;

private:
  void BuildControls();
  // Hidden, the frame usable again, no step armed; then the callback.
  void Leave(const std::function<void()>& callback);
  void ArmStep();

  CharString text_;
  wxTextCtrl* edit_ = nullptr;
  wxButton* runButton_ = nullptr;
  std::function<void()> step_;
  std::function<void()> cancel_;
  bool running_ = false;
  bool paused_ = false;
  int speed_ = kDefaultSpeed;
  wxTimer timer_;
};
