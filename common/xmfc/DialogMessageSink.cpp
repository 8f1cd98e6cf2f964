#include "common/xmfc/DialogMessageSink.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "common/xmfc/WxText.h"

void DialogMessageSink::Show(const std::string& text, const std::string& caption) {
  wxWindow* owner = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  wxMessageDialog box(owner, FromAnsi(text), FromAnsi(caption), wxOK);
  box.ShowModal();
}
