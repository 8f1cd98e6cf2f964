#include "tests/kvb/kvb/ScriptedQuestionScope.h"

#include "common/xmfc/QuestionChooser.h"

class ScriptedQuestionScope::Chooser : public QuestionChooser {
public:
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

namespace {

QuestionAnswer ChooserAnswer(ScriptedQuestionScope::Answer answer) {
  switch (answer) {
    case ScriptedQuestionScope::Answer::Yes: return QuestionAnswer::Yes;
    case ScriptedQuestionScope::Answer::No: return QuestionAnswer::No;
    case ScriptedQuestionScope::Answer::Cancel: break;
  }
  return QuestionAnswer::Cancel;
}

}  // namespace

ScriptedQuestionScope::ScriptedQuestionScope(Answer answer)
    : chooser_(std::make_unique<Chooser>(ChooserAnswer(answer))) {}

ScriptedQuestionScope::~ScriptedQuestionScope() = default;

const std::vector<std::string>& ScriptedQuestionScope::Asked() const { return chooser_->asked; }
