/*
 * Puts a chooser that gives one fixed answer and keeps each question's text in place of the
 * installed one until the scope ends.
 */
#include "tests/kvb/kvb/ScriptedQuestionScope.h"

#include "common/xmfc/QuestionChooser.h"

class ScriptedQuestionScope::Chooser : public QuestionChooser {
public:
  // The chooser replaced here is put back by the destructor, so nested scopes must end in reverse
  // order.
  explicit Chooser(QuestionAnswer answer) : answer_(answer), previous_(InstallQuestionChooser(this)) {}
  ~Chooser() override { InstallQuestionChooser(previous_); }

  QuestionAnswer Ask(wxWindow*, const std::string& text, const std::string&) override {
    asked.push_back(text);
    return answer_;
  }

  std::vector<std::string> asked;

private:
  QuestionAnswer answer_;
  QuestionChooser* previous_;
};

ScriptedQuestionScope::ScriptedQuestionScope(QuestionAnswer answer) : chooser_(std::make_unique<Chooser>(answer)) {}

ScriptedQuestionScope::~ScriptedQuestionScope() = default;

const std::vector<std::string>& ScriptedQuestionScope::Asked() const { return chooser_->asked; }
