/*
 * Completes a value dialog whose body is already built: it adds the buttons, fits the window and
 * sets its start state. Call it last, since the fitting measures the body as it then stands.
 */
#include "kvb/kvb/ai/ValueDialogLayout.h"

#include <string>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

#include "common/addons/HelpManuals.h"
#include "common/xmfc/KeyboardOnShow.h"

void FinishValueDialog(wxDialog& dialog, wxSizer* body, const char* helpDestination) {
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(&dialog, wxID_OK, "OK"), 0, wxALL, 4);
  buttons->Add(new wxButton(&dialog, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
  buttons->Add(new wxButton(&dialog, kValueDialogHelpButton, "Help"), 0, wxALL, 4);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(body, 1, wxEXPAND | wxALL, 8);
  top->Add(buttons, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 6);
  dialog.SetSizerAndFit(top);
  // Copied because the handler runs long after this call, when the caller's text may be gone.
  const std::string destination = helpDestination;
  dialog.Bind(
      wxEVT_BUTTON, [destination](wxCommandEvent&) { OpenHelpPdf("user.pdf", destination); }, kValueDialogHelpButton);
  dialog.SetDefaultItem(dialog.FindWindow(wxID_OK));
  // Centring uses the window's size, so it follows the fitting.
  dialog.CentreOnParent();
  TakeKeyboardWhenShown(dialog);
}
