#pragma once

#include <memory>
#include <string>
#include <vector>

// Answers every question of the program the same way while it lives and records the
// questions. The header does not name the chooser's types, which clash with the rules'
// own question answers, so tests that see the game object may use it.
class ScriptedQuestionScope {
public:
  enum class Answer { Yes, No, Cancel };

  explicit ScriptedQuestionScope(Answer answer);
  ~ScriptedQuestionScope();

  const std::vector<std::string>& Asked() const;

private:
  class Chooser;
  std::unique_ptr<Chooser> chooser_;
};
