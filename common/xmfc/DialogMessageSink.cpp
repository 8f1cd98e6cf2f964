#include "common/xmfc/DialogMessageSink.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>

#include "common/xmfc/KeyboardOnShow.h"
#include "common/xmfc/WxText.h"

// The toolkit's drawn box rather than the desktop's own: a drawn box is a window of this
// program, so it can take the keyboard when it opens.
void DialogMessageSink::Show(const std::string& text, const std::string& caption) {
  wxWindow* owner = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  wxGenericMessageDialog box(owner, FromAnsi(text), FromAnsi(caption), wxOK);
  TakeKeyboardWhenShown(box);
  box.ShowModal();
}
