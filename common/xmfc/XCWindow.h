#pragma once

#include <iosfwd>
#include <optional>

#include <wx/frame.h>

#include "common/addons/CharString.h"
#include "common/xmfc/DocumentFile.h"
#include "common/xmfc/FileChooser.h"

class XCData;

// Commands of the File menu that the document frame handles.
enum XCWindowCommand : int {
  kCommandFileNew = 101,
  kCommandFileOpen = 102,
  kCommandFileSave = 103,
  kCommandFileSaveAs = 104,
  kCommandFileExit = 108,
};

// The frame of a window that holds one document: it owns the document's path and its
// modified flag and runs File New, Open, Save, Save As and Exit, with the save question
// whenever a changed document would be abandoned. What the document holds belongs to
// the derived frame, through the five hooks below.
//
// A document is never lost on the way: a changed document is never dropped without the
// question, a save goes to a new file that replaces the old one only when complete, and
// a failed read or write leaves the path, the modified flag and the file as they were.
class XCWindow : public wxFrame {
public:
  explicit XCWindow(const wxString& caption, const CharString& pathName = CharString());

  bool IsModified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  const CharString& PathName() const { return pathName_; }
  const CharString& Folder() const { return folder_; }
  const CharString& FileName() const { return fileName_; }
  void SetPathName(const CharString& pathName);
  void SetFolder(const CharString& folder);

  // May the current document be abandoned? Asks to save a changed one: Yes saves (and
  // refuses when the save fails or is cancelled), No drops the changes, Cancel refuses.
  virtual bool CanClose();
  // Saves to the document's path; without one (or a blank one), as Save As.
  virtual void OnFileSave();
  // Asks for a path and saves there.
  virtual void OnFileSaveAs();
  void OnFileNew();
  void OnFileOpen();
  void OnFileExit();

  // Reads or writes the document at the path through the hooks. On success the path
  // becomes the document's and the modified flag is cleared; on failure (reported to the
  // player) nothing changes.
  bool ReadFile(const CharString& pathName);
  // Reads the document from the file at the path that the caller has opened already.
  bool ReadOpenedFile(const CharString& pathName, std::filebuf& file);
  bool WriteFile(const CharString& pathName);

protected:
  // Resets the document to a new, empty one.
  virtual void NewFile() = 0;
  // Reads the document; on bad data or a refusal the document stays as it was. A reader that
  // sees bad data but reads on raises ReadErrorMark, so the report names that line; one
  // that has told the player why it refused the file answers RefusedAndTold.
  virtual DocumentRead ReadData(std::istream& in, const CharString& pathName) = 0;
  // Writes the document; false when it could not.
  virtual bool WriteData(std::ostream& out) = 0;
  // Fill in the file dialogs' description of the document for opening and for saving.
  virtual void GetOpenData(XCData& data) = 0;
  virtual void GetSaveData(XCData& data) = 0;
  // The document has been written whole to its path and has become the document's file.
  virtual void DocumentWritten() {}

private:
  void OnClose(wxCloseEvent& event);
  void BindCommand(int id, void (XCWindow::*handler)());
  void Describe(FileDialogMode mode, XCData& data);
  std::optional<CharString> ChooseFile(FileDialogMode mode);
  void Adopt(const CharString& pathName);
  void ClearAutoScrollPause(const char* function) const;

  bool modified_ = false;
  bool binary_ = false;
  CharString pathName_;
  CharString folder_;
  CharString fileName_;
};
