/*
 * Lays out the victory report as a fixed form of labels and value fields, with no dialog resource
 * behind it. The constructor works out the heights from the number of loss rows, then places the
 * header, one loss group per side, the victory values and the buttons from top to bottom. The
 * value fields have fixed control ids, by which FieldText reads them back. The report is read only
 * while the form is built, so later changes to it do not show.
 */
#include "kvb/kvb/info/VictoryDialog.h"

#include <string>

#include <wx/button.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "common/xmfc/WxText.h"
#include "kvb/kvb/widgets/ListDialogTemplate.h"

namespace {

// The sizes below are in dialog units and are turned into pixels when a control is made, so the
// form grows with the dialog's font.
constexpr float kVictoryPlacement = 0.5f;
constexpr int kVictoryMargin = 7;
constexpr int kVictoryRowHeight = 11;
constexpr int kLabelWidth = 70;
constexpr int kFieldWidth = 40;
constexpr int kGroupWidth = 170;
constexpr int kVictoryButtonWidth = 50;
constexpr int kVictoryButtonHeight = 14;

using Losses = VictoryReport::SideLosses;

// One line of a side's losses: the label, the controls of Side A and Side B, and the text.
struct LossRow {
  const char* label;
  int sideA;
  int sideB;
  std::string (*text)(const Losses&);
  // True for rows that appear only when the report has leader fields.
  bool leader = false;
};

template <class Value>
std::string Number(Value value) {
  return std::to_string(value);
}

// The order here is the order on the form. Each row has its own control id for each side, which
// must stay unique in the dialog, and a function that formats the value. The two leader rows come
// last.
const LossRow kLossRows[] = {
    {"Infantry Losses", 104, 113, [](const Losses& l) { return Number(l.infantry); }},
    {"Infantry Point Loss", 108, 117, [](const Losses& l) { return Number(l.infantryPoints); }},
    {"Cavalry Losses", 105, 114, [](const Losses& l) { return Number(l.cavalry); }},
    {"Cavalry Point Loss", 109, 118, [](const Losses& l) { return Number(l.cavalryPoints); }},
    {"Artillery Losses", 106, 115, [](const Losses& l) { return l.ArtilleryText(); }},
    {"Artillery Point Loss", 110, 119, [](const Losses& l) { return Number(l.artilleryPoints); }},
    {"Supply Losses", 200, 216, [](const Losses& l) { return Number(l.supply); }},
    {"Supply Point Loss", 201, 220, [](const Losses& l) { return Number(l.supplyPoints); }},
    {"Ship Losses", 128, 130, [](const Losses& l) { return Number(l.ships); }},
    {"Ship Point Loss", 129, 131, [](const Losses& l) { return Number(l.shipPoints); }},
    {"Leader Losses", 107, 116, [](const Losses& l) { return Number(l.leaders); }, true},
    {"Leader Point Loss", 111, 120, [](const Losses& l) { return Number(l.leaderPoints); }, true},
};

// In the same order as the report's thresholds, which are paired with these labels by index.
constexpr const char* kThresholdLabels[] = {"Major Defeat", "Minor Defeat", "Minor Victory", "Major Victory"};

}  // namespace

VictoryDialog::VictoryDialog(wxWindow* parent, const VictoryReport& report)
    : CSmartDialog(report.leaderFields ? "VictoryLeader" : "VictoryDialog", parent, kVictoryPlacement, kVictoryPlacement,
                   kRememberPosition, "Victory Dialog") {
  // The table has twelve rows, two of them for leaders. AddLossGroups repeats this count, so a new
  // row means changing both places.
  const int lossRows = report.leaderFields ? 12 : 10;
  const int groupTop = kVictoryMargin + 2 * kVictoryRowHeight + kVictoryMargin;
  // The extra row is room for the group's caption: twelve rows take 13 * 11 + 7 = 150 units, ten
  // take 128.
  const int groupHeight = (lossRows + 1) * kVictoryRowHeight + kVictoryMargin;
  const int valuesTop = groupTop + groupHeight + kVictoryMargin;
  const int width = 2 * kGroupWidth + 3 * kVictoryMargin;
  // With twelve rows the values start at 36 + 150 + 7 = 193 and the form is 276 high; with ten
  // they start at 171 and it is 254 high.
  const int height = valuesTop + 5 * kVictoryRowHeight + kVictoryMargin + kVictoryButtonHeight + kVictoryMargin;
  SetClientSize(ConvertDialogToPixels(wxSize(width, height)));

  AddField(wxID_ANY, "First Side", kVictoryMargin, kVictoryMargin, kLabelWidth);
  AddField(kFirstSide, FromAnsi(report.firstSideName), kVictoryMargin + kLabelWidth, kVictoryMargin,
           2 * kGroupWidth - kLabelWidth);
  AddField(wxID_ANY, "Objectives", kVictoryMargin, kVictoryMargin + kVictoryRowHeight, kLabelWidth);
  AddField(kObjectives, Number(report.objectivePoints), kVictoryMargin + kLabelWidth,
           kVictoryMargin + kVictoryRowHeight, kFieldWidth);
  AddLossGroups(report, groupTop);

  // The dialog is the parent of the controls made here and deletes them with itself, so no
  // pointers are kept.
  new wxStaticBox(this, wxID_ANY, "Victory Values", ConvertDialogToPixels(wxPoint(kVictoryMargin, valuesTop)),
                  ConvertDialogToPixels(wxSize(width - 2 * kVictoryMargin, 5 * kVictoryRowHeight)));
  for (int i = 0; i < 4; ++i) {
    // Splits the inner width of 347 into four columns, starting at 11, 97, 184 and 271.
    // Multiplying before dividing keeps the rounding from adding up.
    const int x = kVictoryMargin + 4 + i * (width - 2 * kVictoryMargin) / 4;
    AddField(wxID_ANY, kThresholdLabels[i], x, valuesTop + kVictoryRowHeight, kLabelWidth);
    AddField(kFirstThreshold + i, Number(report.thresholds[static_cast<std::size_t>(i)]), x,
             valuesTop + 2 * kVictoryRowHeight, kFieldWidth);
  }
  AddField(wxID_ANY, "Total Points", kVictoryMargin + 4, valuesTop + 3 * kVictoryRowHeight + 2, kLabelWidth);
  AddField(kTotalPoints, Number(report.totalPoints), kVictoryMargin + 4 + kLabelWidth,
           valuesTop + 3 * kVictoryRowHeight + 2, kFieldWidth);
  // The result takes the rest of the line: it starts at 125 and is 218 wide, ending at 343, inside
  // the box's edge at 354.
  AddField(kResult, FromAnsi(report.result), kVictoryMargin + 8 + kLabelWidth + kFieldWidth,
           valuesTop + 3 * kVictoryRowHeight + 2, width - 3 * kVictoryMargin - kLabelWidth - kFieldWidth - 12);

  const int buttonsTop = height - kVictoryMargin - kVictoryButtonHeight;
  // Centres the two buttons with their gap: (361 - 100 - 7) / 2 leaves 127 units on either side.
  const int left = (width - 2 * kVictoryButtonWidth - kVictoryMargin) / 2;
  new wxButton(this, wxID_OK, "OK", ConvertDialogToPixels(wxPoint(left, buttonsTop)),
               ConvertDialogToPixels(wxSize(kVictoryButtonWidth, kVictoryButtonHeight)));
  new wxButton(this, wxID_HELP, "Help",
               ConvertDialogToPixels(wxPoint(left + kVictoryButtonWidth + kVictoryMargin, buttonsTop)),
               ConvertDialogToPixels(wxSize(kVictoryButtonWidth, kVictoryButtonHeight)));
  BindHelpButton(*this, "KV_D_Victory");
}

// A group per side: its caption ("Side A Losses") and a line per kind of loss.
void VictoryDialog::AddLossGroups(const VictoryReport& report, int top) {
  const int lossRows = report.leaderFields ? 12 : 10;
  for (int side = 0; side < 2; ++side) {
    const Losses& losses = report.sides[static_cast<std::size_t>(side)];
    // Side A's group starts at 7 and Side B's at 184, one margin after the first ends.
    const int left = kVictoryMargin + side * (kGroupWidth + kVictoryMargin);
    new wxStaticBox(this, side == 0 ? 103 : 112, FromAnsi(losses.caption), ConvertDialogToPixels(wxPoint(left, top)),
                    ConvertDialogToPixels(wxSize(kGroupWidth, (lossRows + 1) * kVictoryRowHeight + kVictoryMargin)));
    int y = top + kVictoryRowHeight;
    for (const LossRow& row : kLossRows) {
      // A skipped row does not move y, so it leaves no gap.
      if (row.leader && !report.leaderFields) continue;
      AddField(wxID_ANY, row.label, left + 6, y, kLabelWidth + 20);
      // The value sits 6 units from the right edge of the group, from 124 to 164, clear of the
      // label that ends at 96.
      AddField(side == 0 ? row.sideA : row.sideB, FromAnsi(row.text(losses)), left + kGroupWidth - kFieldWidth - 6, y,
               kFieldWidth);
      y += kVictoryRowHeight;
    }
  }
}

void VictoryDialog::AddField(int id, const wxString& text, int x, int y, int width) {
  // One unit less than the row height keeps neighbouring lines apart.
  new wxStaticText(this, id, text, ConvertDialogToPixels(wxPoint(x, y)),
                   ConvertDialogToPixels(wxSize(width, kVictoryRowHeight - 1)));
}

wxString VictoryDialog::FieldText(int controlId) const {
  // A field that this form does not have, such as a leader loss without leader fields, gives the
  // empty text.
  const wxWindow* field = FindWindow(controlId);
  return field ? field->GetLabel() : wxString();
}
