#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/addons/QuestionAnswer.h"

// Answers every question of the program the same way while it lives and records the
// questions.
class ScriptedQuestionScope {
public:
  explicit ScriptedQuestionScope(QuestionAnswer answer);
  ~ScriptedQuestionScope();

  const std::vector<std::string>& Asked() const;

private:
  class Chooser;
  std::unique_ptr<Chooser> chooser_;
};
