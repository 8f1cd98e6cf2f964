/*
 * Puts a yes-or-no question before a full reset: only Yes goes on to clear the dialog preferences
 * and then reset the options, and another answer changes nothing.
 */
#include "kvb/kvb/settings/ClearSettings.h"

#include "common/xmfc/CSmartDialog.h"
#include "common/xmfc/QuestionChooser.h"
#include "kvb/kvb/FrameOptions.h"

void ClearSettings(wxWindow* parent) {
  const QuestionAnswer answer = CurrentQuestionChooser().AskYesNo(
      parent,
      "Are you sure? This will clear all of your existing settings and reset the saved position and sizes of all "
      "dialog windows.",
      "Clear Settings");
  if (answer != QuestionAnswer::Yes) return;
  ClearDialogPreferences();
  ResetAllOptions();
}
