#pragma once

#include <memory>
#include <string>
#include <vector>

class QuestionChooser;

// While it lives, every question the program asks is answered Cancel and recorded. Its own
// file, so that tests of the game object need not see the chooser's answer type, which the
// rules' headers name too.
class CancelledQuestions {
public:
  CancelledQuestions();
  ~CancelledQuestions();

  const std::vector<std::string>& Questions() const;

private:
  class Chooser;
  std::unique_ptr<Chooser> chooser_;
  QuestionChooser* previous_ = nullptr;
};
