#pragma once

#include <string>

class wxWindow;

enum class QuestionAnswer { Yes, No, Cancel };

// Where the program asks the player a Yes, No or Cancel question. The program shows the
// toolkit's question box; tests install a scripted chooser so that nothing blocks them.
class QuestionChooser {
public:
  virtual ~QuestionChooser() = default;
  virtual QuestionAnswer Ask(wxWindow* parent, const std::string& text, const std::string& caption) = 0;
};

// The chooser in use: the installed one, else the question box.
QuestionChooser& CurrentQuestionChooser();
// Installs a chooser (not owned) and returns the one it replaces; null restores the box.
QuestionChooser* InstallQuestionChooser(QuestionChooser* chooser);
