#pragma once

#include <gtest/gtest.h>

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include "common/xmfc/MessagePump.h"

// A click of the left button in the middle of the rectangle, in the window's client coordinates.
inline void ClickInRect(wxWindow& window, const wxRect& rect) {
  wxUIActionSimulator mouse;
  mouse.MouseMove(window.ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)));
  PumpMessages();
  mouse.MouseClick();
}

// The player scrolls the node into sight and clicks its label.
inline void ClickTreeNode(wxTreeCtrl& tree, const wxTreeItemId& node) {
  tree.EnsureVisible(node);
  PumpMessages();
  wxRect rect;
  ASSERT_TRUE(tree.GetBoundingRect(node, rect, true));
  ClickInRect(tree, rect);
}

// The first node under `node`, itself included, labelled `label`; none when there is none.
inline wxTreeItemId FindTreeLabel(const wxTreeCtrl& tree, const wxTreeItemId& node, const wxString& label) {
  if (tree.GetItemText(node) == label) return node;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree.GetFirstChild(node, cookie); child.IsOk(); child = tree.GetNextChild(node, cookie)) {
    const wxTreeItemId found = FindTreeLabel(tree, child, label);
    if (found.IsOk()) return found;
  }
  return {};
}
