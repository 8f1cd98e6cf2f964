#include "common/xmfc/XCVideoDS.h"

#include <filesystem>

#include <wx/display.h>
#include <wx/log.h>

#include "common/xmfc/WxText.h"

#if wxUSE_MEDIACTRL
#include <gst/gst.h>
#include <wx/mediactrl.h>

namespace {

// The media control plays through GStreamer, whose player stops the whole program when
// its playback element is missing; without it the intro is skipped instead.
bool CanPlayMedia() {
  if (!gst_init_check(nullptr, nullptr, nullptr)) return false;
  GstElementFactory* player = gst_element_factory_find("playbin");
  if (!player) return false;
  gst_object_unref(player);
  return true;
}

}  // namespace
#endif

XCVideoDS::XCVideoDS(wxWindow* parent, const CharString& videoFile, const wxPoint& centre)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
      videoFile_(videoFile),
      centre_(centre) {
  SetBackgroundColour(*wxBLACK);
  Bind(wxEVT_LEFT_DOWN, &XCVideoDS::OnClick, this);
  Bind(wxEVT_CHAR_HOOK, &XCVideoDS::OnCharHook, this);
#if wxUSE_MEDIACTRL
  std::error_code error;
  if (!std::filesystem::is_regular_file(videoFile_.str(), error) || !CanPlayMedia()) return;
  const wxLogNull quiet;  // an unplayable intro is skipped, not reported
  auto* media = new wxMediaCtrl();
  if (!media->Create(this, wxID_ANY) || !media->Load(FromFilePath(videoFile_.str()))) {
    media->Destroy();
    return;
  }
  media_ = media;
  media_->Bind(wxEVT_LEFT_DOWN, &XCVideoDS::OnClick, this);
  Bind(wxEVT_MEDIA_LOADED, &XCVideoDS::OnLoaded, this);
  Bind(wxEVT_MEDIA_FINISHED, &XCVideoDS::OnFinished, this);
#endif
}

int XCVideoDS::ShowModal() {
  if (!media_) return wxID_CANCEL;
  return wxDialog::ShowModal();
}

void XCVideoDS::OnLoaded(wxMediaEvent&) {
  PlaceAndPlay();
}

void XCVideoDS::OnFinished(wxMediaEvent&) {
  Finish();
}

void XCVideoDS::OnClick(wxMouseEvent& event) {
  event.Skip();
  Finish();
}

void XCVideoDS::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) {
    Finish();
    return;
  }
  event.Skip();
}

// The dialog takes the video's own size, centred on the chosen point; a video without
// a size cannot be shown and ends the intro.
void XCVideoDS::PlaceAndPlay() {
#if wxUSE_MEDIACTRL
  const wxSize size = media_->GetBestSize();
  if (size.x <= 0 || size.y <= 0) {
    Finish();
    return;
  }
  const wxRect screen = wxDisplay(this).GetGeometry();
  const wxPoint centre(centre_.x == -1 ? screen.x + screen.width / 2 : centre_.x,
                       centre_.y == -1 ? screen.y + screen.height / 2 : centre_.y);
  SetSize(centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y);
  media_->SetSize(GetClientSize());
  media_->Play();
#endif
}

void XCVideoDS::Finish() {
  if (IsModal()) {
    EndModal(wxID_OK);
  } else {
    Close();
  }
}
