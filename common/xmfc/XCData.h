#pragma once

#include "common/addons/CharString.h"

// The style bits of a file dialog as the document hooks give them (the platform's own
// dialogs number them so); the dialogs turn them into the toolkit's styles.
enum XCFileDialogFlag : long {
  kFileOverwritePrompt = 0x0002,  // saving: ask before replacing a file
  kFileHideReadOnly = 0x0004,     // no read-only box (the toolkit's dialogs have none)
  kFileNoChangeDir = 0x0008,      // keep the current folder (the toolkit's dialogs always do)
  kFileMustExist = 0x1000,        // opening: only a file that exists
};

// What the file dialogs of the document frame need to know about a kind of document:
// filled by the frame's document hooks before each Open, Save and Save As.
class XCData {
public:
  // flags: the file dialog's style bits; filter: pairs of a description and a pattern,
  // each ended by a bar ("Battle Files (*.btl)|*.btl|"); defaultExtension: appended by
  // the dialog to a name typed without one; binary: open the file in binary mode.
  XCData(long flags, const CharString& filter, const CharString& defaultExtension, bool binary);
  ~XCData();
  XCData(const XCData&) = delete;
  XCData& operator=(const XCData&) = delete;

  long Flags() const { return flags_; }
  const CharString& Filter() const { return filter_; }
  const CharString& DefaultExtension() const { return defaultExtension_; }
  const CharString& FileName() const { return fileName_; }  // initial file name, may be empty
  const CharString& Folder() const { return folder_; }  // initial folder under the current one, may be empty
  bool Binary() const { return binary_; }

  void SetFlags(long flags) { flags_ = flags; }
  void SetFilter(const CharString& filter) { filter_ = filter; }
  void SetDefaultExtension(const CharString& extension) { defaultExtension_ = extension; }
  void SetFileName(const CharString& name) { fileName_ = name; }
  void SetFolder(const CharString& folder) { folder_ = folder; }
  void SetBinary(bool binary) { binary_ = binary; }

private:
  long flags_;
  CharString filter_;
  CharString defaultExtension_;
  CharString fileName_;
  CharString folder_;
  bool binary_;
};
