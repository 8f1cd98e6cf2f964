#pragma once

#include <wx/dialog.h>

#include "common/addons/CharString.h"

class wxMediaCtrl;
class wxMediaEvent;

// The intro video: a borderless dialog of the video's own size, centred on a point of
// the screen, that plays one file and closes when it ends or when the player clicks or
// presses Escape. A file that is missing or cannot be played, or a program built without
// the media control, skips the intro: ShowModal then returns at once.
class XCVideoDS : public wxDialog {
public:
  // centre: the screen point to centre on; wxDefaultPosition (or -1 on an axis) means
  // the middle of the screen.
  XCVideoDS(wxWindow* parent, const CharString& videoFile, const wxPoint& centre = wxDefaultPosition);

  int ShowModal() override;
  bool IsPlayable() const { return media_ != nullptr; }

private:
  void OnLoaded(wxMediaEvent& event);
  void OnFinished(wxMediaEvent& event);
  void OnClick(wxMouseEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void PlaceAndPlay();
  void Finish();

  CharString videoFile_;
  wxPoint centre_;
  wxMediaCtrl* media_ = nullptr;
};
