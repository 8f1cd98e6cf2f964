#pragma once

#include <string>

#include "common/addons/QuestionAnswer.h"

class wxWindow;

// Where the program asks the player a Yes, No or Cancel question. The program shows the
// toolkit's question box; tests install a scripted chooser so that nothing blocks them.
class QuestionChooser {
public:
  virtual ~QuestionChooser() = default;
  // Yes, No and Cancel, Yes the default button.
  virtual QuestionAnswer Ask(wxWindow* parent, const std::string& text, const std::string& caption) = 0;
  // Yes and No only, No the default button: for a step that cannot be undone, which Enter
  // alone must not take. A chooser without a form of its own for it answers through Ask,
  // Cancel counting as No.
  virtual QuestionAnswer AskYesNo(wxWindow* parent, const std::string& text, const std::string& caption) {
    return Ask(parent, text, caption) == QuestionAnswer::Yes ? QuestionAnswer::Yes : QuestionAnswer::No;
  }
  // OK and Cancel; true for OK. A chooser without a form of its own for it answers
  // through Ask, Yes counting as OK.
  virtual bool AskOkCancel(wxWindow* parent, const std::string& text, const std::string& caption) {
    return Ask(parent, text, caption) == QuestionAnswer::Yes;
  }
};

// The chooser in use: the installed one, else the question box.
QuestionChooser& CurrentQuestionChooser();
// Installs a chooser (not owned) and returns the one it replaces; null restores the box.
QuestionChooser* InstallQuestionChooser(QuestionChooser* chooser);
