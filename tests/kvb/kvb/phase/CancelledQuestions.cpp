/*
 * Installs a question chooser that stores each question's text and returns Cancel, and reinstates
 * the previously installed chooser on destruction.
 */
#include "tests/kvb/kvb/phase/CancelledQuestions.h"

#include "common/xmfc/QuestionChooser.h"

class CancelledQuestions::Chooser : public QuestionChooser {
public:
  QuestionAnswer Ask(wxWindow*, const std::string& text, const std::string&) override {
    questions.push_back(text);
    return QuestionAnswer::Cancel;
  }
  std::vector<std::string> questions;
};

CancelledQuestions::CancelledQuestions() : chooser_(std::make_unique<Chooser>()) {
  previous_ = InstallQuestionChooser(chooser_.get());
}

// The body runs before chooser_ is destroyed, so the recorder is uninstalled while it still
// exists.
CancelledQuestions::~CancelledQuestions() { InstallQuestionChooser(previous_); }

const std::vector<std::string>& CancelledQuestions::Questions() const { return chooser_->questions; }
