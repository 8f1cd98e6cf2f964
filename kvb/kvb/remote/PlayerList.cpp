/*
 * Draws one side's players without holding a copy of them: Reload() takes the line count from the
 * roster, and OnDrawItem() looks the player up again each time a line is painted. The roster must
 * outlive the list, and Reload() has to follow a change in the number of players.
 */
#include "kvb/kvb/remote/PlayerList.h"

#include <string>

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/pen.h>
#include <wx/brush.h>

#include "common/xmfc/WxText.h"
#include "kvb/kvb/organisation/OrgImageLayout.h"
#include "kvb/kvb/remote/PlayerIconLayout.h"
#include "kvb/src/remote/PlayerRoster.h"

namespace {

constexpr int kPlayerFontPixels = 14;

// Without the sheet an empty bitmap comes back, and OnDrawItem() then draws the names alone.
wxBitmap LoadPlayerIcons() {
  wxImage sheet;
  const std::string path = std::string(org_images::kFolder) + "/" + player_icons::kSheet + ".png";
  if (!sheet.LoadFile(FromFilePath(path))) return {};
  // The mask has to be set on the image before the conversion, which carries it over into the
  // bitmap.
  sheet.SetMaskColour(player_icons::kMaskRed, player_icons::kMaskGreen, player_icons::kMaskBlue);
  return wxBitmap(sheet);
}

wxFont ListFont(wxFontWeight weight) {
  return wxFontInfo(wxSize(0, kPlayerFontPixels)).Family(wxFONTFAMILY_SWISS).Weight(weight);
}

}  // namespace

PlayerList::PlayerList(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                       const PlayerRoster& players, int side)
    : wxVListBox(parent, id, position, size, wxBORDER_SUNKEN),
      players_(players),
      side_(side),
      normalFont_(ListFont(wxFONTWEIGHT_NORMAL)),
      boldFont_(ListFont(wxFONTWEIGHT_BOLD)),
      icons_(LoadPlayerIcons()) {
  SetBackgroundColour(*wxWHITE);
  Reload();
}

void PlayerList::Reload() {
  SetItemCount(players_.Players(side_).Count());
  // Repaints even when the count is unchanged, since the players on the lines may differ.
  RefreshAll();
}

wxCoord PlayerList::OnMeasureItem(size_t) const { return kLineHeight; }

void PlayerList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t line) const {
  // Lines count from 0, places in the side's list from 1.
  const int position = static_cast<int>(line) + 1;
  const auto* node = players_.Players(side_).At(position);
  // The roster may have become shorter since the last Reload(); such a line stays blank.
  if (!node) return;
  const NetworkPlayer& player = node->value;
  // The place is also the cell number: place 3 starts at x = 3 * 18 = 54. Places from 17 up have
  // no cell, and a sub-bitmap must lie inside the sheet, so they get no icon.
  if (icons_.IsOk() && position < player_icons::kCellCount) {
    const wxBitmap icon = icons_.GetSubBitmap(
        wxRect(position * player_icons::kCellWidth, 0, player_icons::kCellWidth, player_icons::kCellHeight));
    dc.DrawBitmap(icon, rect.x, rect.y + (rect.height - player_icons::kCellHeight) / 2, true);
  }
  dc.SetFont(position == 1 ? boldFont_ : normalFont_);
  dc.SetTextForeground(player.IsReady() ? *wxRED : *wxBLACK);
  const wxString name = FromAnsi(player.name);
  const wxCoord textHeight = dc.GetCharHeight();
  dc.DrawText(name, rect.x + kNameOffset, rect.y + (rect.height - textHeight) / 2);
  if (IsSelected(line) || IsCurrent(line)) {
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    // The transparent brush keeps the rectangle from painting over the icon and name already
    // drawn.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
  }
}
