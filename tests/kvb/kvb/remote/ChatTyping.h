#pragma once

#include <string>

#include <gtest/gtest.h>

#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "kvb/kvb/MainWindow.h"
#include "kvb/kvb/remote/CommDialog.h"
#include "tests/kvb/kvb/MainWindowFixture.h"

// Types the line into the frame's chat window through the display and presses Return, as
// the player sends one.
inline void TypeIntoChat(MainWindow& frame, const std::string& text) {
  CommDialog* chat = frame.ChatWindow();
  ASSERT_NE(chat, nullptr);
  auto* input = dynamic_cast<wxTextCtrl*>(chat->FindWindow(CommDialog::kInput));
  ASSERT_NE(input, nullptr);
  chat->Raise();
  input->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return input->HasFocus(); })) << "the chat never took the keyboard";
  wxUIActionSimulator().Text(text.c_str());
  ASSERT_TRUE(PumpUntil([&] { return input->GetValue() == text; }));
  TypeKey(WXK_RETURN);
}
