/*
 * Runs the File commands of a one-document frame and guards unsaved changes. Menu events reach the
 * handlers through BindCommand; New, Open and a close that can be refused first pass CanClose,
 * which may save. For Open, Save and Save As, Describe lets the derived frame's hooks fill the
 * descriptor and copies its binary flag into binary_, which ReadFile and WriteFile then use. Both
 * end in Adopt on success, the one place where a finished read or write takes over the path and
 * clears modified_.
 */
#include "common/xmfc/XCWindow.h"

#include <filesystem>

#include "common/addons/AutoScrollPause.h"
#include "common/addons/Auxiliary.h"
#include "common/addons/Logging.h"
#include "common/xmfc/DocumentFile.h"
#include "common/xmfc/QuestionChooser.h"
#include "common/xmfc/XCData.h"

namespace {

// A blank descriptor for the hooks to fill.
XCData EmptyDescriptor() {
  return XCData(0, CharString(), CharString(), false);
}

}  // namespace

XCWindow::XCWindow(const wxString& caption, const CharString& pathName)
    : wxFrame(nullptr, wxID_ANY, caption), pathName_(pathName) {
  BindCommand(kCommandFileNew, &XCWindow::OnFileNew);
  BindCommand(kCommandFileOpen, &XCWindow::OnFileOpen);
  BindCommand(kCommandFileSave, &XCWindow::OnFileSave);
  BindCommand(kCommandFileSaveAs, &XCWindow::OnFileSaveAs);
  BindCommand(kCommandFileExit, &XCWindow::OnFileExit);
  Bind(wxEVT_CLOSE_WINDOW, &XCWindow::OnClose, this);
}

// Virtual handlers are called through the pointer, so a derived frame's checks run.
void XCWindow::BindCommand(int id, void (XCWindow::*handler)()) {
  Bind(wxEVT_MENU, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
}

void XCWindow::SetPathName(const CharString& pathName) {
  if (!(pathName_ == pathName)) pathName_ = pathName;
}

void XCWindow::SetFolder(const CharString& folder) {
  if (!(folder_ == folder)) folder_ = folder;
}

// OnFileSave returns nothing, so the Yes case learns the outcome from modified_: a successful
// write clears it in Adopt, while a failed write or a cancelled Save As leaves it set and the
// answer is false.
bool XCWindow::CanClose() {
  FWN_TRACE_FUNCTION(TraceDepth::Framework);
  if (!modified_) return true;
  // The lambda limits the trace object's life to the question itself, so it has ended before any
  // saving starts.
  const QuestionAnswer answer = [this] {
    const MessageBoxTrace trace;
    return CurrentQuestionChooser().Ask(this, "Do you want to save the current file?", "File Has Changed");
  }();
  // Repaints the area the message box covered now, since a save that follows would hold up normal
  // painting.
  Update();
  switch (answer) {
    case QuestionAnswer::Yes:
      OnFileSave();
      return !modified_;
    case QuestionAnswer::No:
      // With the flag cleared, another CanClose for the same document does not ask again.
      modified_ = false;
      return true;
    case QuestionAnswer::Cancel:
      break;
  }
  return false;
}

// A close that cannot be vetoed goes straight to Destroy without the save question, because a
// refusal could not be honoured.
void XCWindow::OnClose(wxCloseEvent& event) {
  if (event.CanVeto() && !CanClose()) {
    event.Veto();
    return;
  }
  Destroy();
}

void XCWindow::OnFileExit() {
  FWN_TRACE_FUNCTION(TraceDepth::Framework);
  // Close sends the close event, so the save question is asked in OnClose; calling CanClose here
  // as well could ask it twice.
  Close();
}

void XCWindow::OnFileNew() {
  FWN_TRACE_FUNCTION(TraceDepth::Framework);
  if (!CanClose()) return;
  // The names are blanked before NewFile runs, so the hook already sees an unnamed document, and
  // the next Save turns into Save As.
  pathName_ = "";
  fileName_ = "";
  folder_ = "";
  modified_ = false;
  NewFile();
}

void XCWindow::OnFileOpen() {
  FWN_TRACE_FUNCTION(TraceDepth::Framework);
  if (CanClose()) {
    if (const std::optional<CharString> path = ChooseFile(FileDialogMode::Open)) ReadFile(*path);
  }
  // Runs whether the file was read, the dialog was cancelled or CanClose refused.
  ClearAutoScrollPause(FWN_FUNCTION_NAME);
}

void XCWindow::OnFileSave() {
  FWN_TRACE_FUNCTION(TraceDepth::Framework);
  if (pathName_.IsBlank()) {
    OnFileSaveAs();
    return;
  }
  // The descriptor itself is thrown away here; Describe is called for its effect on binary_, which
  // may still hold the mode of an earlier open.
  XCData data = EmptyDescriptor();
  Describe(FileDialogMode::Save, data);
  WriteFile(pathName_);
}

void XCWindow::OnFileSaveAs() {
  FWN_TRACE_FUNCTION(TraceDepth::Framework);
  if (const std::optional<CharString> path = ChooseFile(FileDialogMode::Save)) WriteFile(*path);
  ClearAutoScrollPause(FWN_FUNCTION_NAME);
}

// The hooks describe the document for the dialog; the file is then read or written in
// the mode they chose.
void XCWindow::Describe(FileDialogMode mode, XCData& data) {
  mode == FileDialogMode::Open ? GetOpenData(data) : GetSaveData(data);
  binary_ = data.Binary();
}

std::optional<CharString> XCWindow::ChooseFile(FileDialogMode mode) {
  XCData data = EmptyDescriptor();
  Describe(mode, data);
  Update();
  std::optional<CharString> path = CurrentFileChooser().Choose(this, mode, data);
  if (path) Update();
  return path;
}

// The mode is whatever the last Describe left in binary_, or false if none has run; a direct call
// does not ask the hooks.
bool XCWindow::ReadFile(const CharString& pathName) {
  FWN_TRACE_FUNCTION(TraceDepth::Framework);
  const bool read = ReadDocumentFile(pathName, binary_, [this, &pathName](std::istream& in, std::string&) {
    return ReadData(in, pathName);
  });
  if (read) Adopt(pathName);
  return read;
}

// The caller chose the mode when opening the file, so binary_ plays no part here.
bool XCWindow::ReadOpenedFile(const CharString& pathName, std::filebuf& file) {
  FWN_TRACE_FUNCTION(TraceDepth::Framework);
  const bool read = ReadOpenedDocument(
      pathName, file, [this, &pathName](std::istream& in, std::string&) { return ReadData(in, pathName); });
  if (read) Adopt(pathName);
  return read;
}

bool XCWindow::WriteFile(const CharString& pathName) {
  FWN_TRACE_FUNCTION(TraceDepth::Framework);
  const bool written = WriteDocumentFile(pathName, binary_, [this](std::ostream& out) { return WriteData(out); });
  if (!written) return false;
  // Adopt comes before DocumentWritten, so the hook sees the new path and a cleared modified flag.
  Adopt(pathName);
  DocumentWritten();
  return true;
}

void XCWindow::Adopt(const CharString& pathName) {
  SetPathName(pathName);
  // Keeps the last path component: "docs/a.txt" gives "a.txt".
  fileName_ = std::filesystem::path(pathName.str()).filename().string();
  modified_ = false;
}

// The dialog has gone, so the view may scroll by itself again.
void XCWindow::ClearAutoScrollPause(const char* function) const {
  _pause_auto_scrollX = false;
  if (_loglevel > 1) {
    Log(LogDestination::EngineLog, false, LogKind::Debug, kLogIdDebug, FWN_HERE, "in %s(), _pause_auto_scrollX %d",
        function, _pause_auto_scrollX ? 1 : 0);
  }
}
