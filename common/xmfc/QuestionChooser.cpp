/*
 * Puts questions to the player through one process-wide slot that holds the toolkit's message
 * boxes until another chooser is installed. The free AskOkCancel goes through the same slot, so an
 * installed chooser answers those calls too.
 */
#include "common/xmfc/QuestionChooser.h"

#include <wx/msgdlg.h>

#include "common/xmfc/OkCancelQuestion.h"
#include "common/xmfc/ServiceSlot.h"
#include "common/xmfc/WxText.h"

namespace {

class DialogQuestionChooser : public QuestionChooser {
public:
  QuestionAnswer Ask(wxWindow* parent, const std::string& text, const std::string& caption) override {
    return AskInBox(parent, text, caption, wxYES_NO | wxCANCEL);
  }
  QuestionAnswer AskYesNo(wxWindow* parent, const std::string& text, const std::string& caption) override {
    // Without wxNO_DEFAULT the Yes button would be the default, and Enter alone would confirm.
    return AskInBox(parent, text, caption, wxYES_NO | wxNO_DEFAULT);
  }
  bool AskOkCancel(wxWindow* parent, const std::string& text, const std::string& caption) override {
    wxMessageDialog box(parent, FromAnsi(text), FromAnsi(caption), wxOK | wxCANCEL | wxICON_QUESTION);
    return box.ShowModal() == wxID_OK;
  }

private:
  // Shared by the two forms with Yes and No; the OK and Cancel form has its own box because it
  // returns other button ids.
  static QuestionAnswer AskInBox(wxWindow* parent, const std::string& text, const std::string& caption, long buttons) {
    wxMessageDialog box(parent, FromAnsi(text), FromAnsi(caption), buttons | wxICON_QUESTION);
    switch (box.ShowModal()) {
      case wxID_YES: return QuestionAnswer::Yes;
      case wxID_NO: return QuestionAnswer::No;
      // Whatever is neither Yes nor No counts as Cancel, so an unexpected result never passes for
      // consent.
      default: return QuestionAnswer::Cancel;
    }
  }
};

ServiceSlot<QuestionChooser>& QuestionSlot() {
  static DialogQuestionChooser box;
  static ServiceSlot<QuestionChooser> slot(box);
  return slot;
}

}  // namespace

QuestionChooser& CurrentQuestionChooser() {
  return QuestionSlot().Current();
}

QuestionChooser* InstallQuestionChooser(QuestionChooser* chooser) {
  return QuestionSlot().Install(chooser);
}

bool AskOkCancel(wxWindow* parent, const std::string& text, const std::string& caption) {
  return CurrentQuestionChooser().AskOkCancel(parent, text, caption);
}
