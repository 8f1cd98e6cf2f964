#pragma once

#include <string>

#include <wx/timer.h>

#include "common/addons/CharString.h"
#include "common/xmfc/CSmartDialog.h"
#include "kvb/kvb/reports/ReportSettings.h"

class wxButton;
class wxTextCtrl;

// A text report in a read-only box with an OK button: combat results, phase reports,
// command reports. A modal report shows its text when it opens; a modeless one shows
// each text as soon as it is given. With auto-close the report closes by itself after
// its interval, and its button reads "Stop" until the player presses it to keep the
// report open.
//
// Templates: "ReportOKDialog" (result reports), "CommandDialog" (command reports) and
// "ReportOKCancelDialog" (with a Cancel button).
class ReportDialog : public CSmartDialog {
public:
  static constexpr int kTextId = 101;
  static constexpr int kAutoCloseTimer = 1;

  ReportDialog(const std::string& templateName, wxWindow* parent, bool modal);
  // For a modeless report window made later with Create.
  explicit ReportDialog(bool modal);
  ~ReportDialog() override;

  bool Create(const std::string& templateName, wxWindow* parent);

  // Stores the text in window line form (see ReportWindowText) and the title; a modeless
  // report shows them at once. An empty title keeps the template's caption.
  void SetText(const CharString& text, const CharString& title);
  void SetAutoClose(bool on, int intervalMilliseconds);

  bool IsAutoClosing() const { return autoClose_; }
  int Interval() const { return interval_; }
  const std::string& Text() const { return text_; }
  wxButton* OkButton() const;

protected:
  void OnInitDialog() override;
  void OnOK() override;

private:
  void BuildTemplate(const std::string& templateName);
  void ShowTextAndTitle();
  void OnTimer(wxTimerEvent& event);

  std::string templateName_;
  bool modal_;
  CharString title_;
  bool autoClose_ = false;
  int interval_ = ReportSettings::kDefaultInterval;
  std::string text_;
  wxTextCtrl* edit_ = nullptr;
  wxTimer autoCloseTimer_;
};
