#include "kvb/kvb/info/VictoryDialog.h"

#include <string>

#include <wx/button.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "common/xmfc/WxText.h"
#include "kvb/kvb/widgets/ListDialogTemplate.h"

namespace {

constexpr float kVictoryPlacement = 0.5f;
constexpr int kMargin = 7;
constexpr int kRowHeight = 11;
constexpr int kLabelWidth = 70;
constexpr int kFieldWidth = 40;
constexpr int kGroupWidth = 170;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;

using Losses = VictoryReport::SideLosses;

// One line of a side's losses: the label, the controls of Side A and Side B, and the text.
struct LossRow {
  const char* label;
  int sideA;
  int sideB;
  std::string (*text)(const Losses&);
  bool leader = false;
};

template <class Value>
std::string Number(Value value) {
  return std::to_string(value);
}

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

constexpr const char* kThresholdLabels[] = {"Major Defeat", "Minor Defeat", "Minor Victory", "Major Victory"};

}  // namespace

VictoryDialog::VictoryDialog(wxWindow* parent, const VictoryReport& report)
    : CSmartDialog(report.leaderFields ? "VictoryLeader" : "VictoryDialog", parent, kVictoryPlacement, kVictoryPlacement,
                   kRememberPosition, "Victory Dialog") {
  const int lossRows = report.leaderFields ? 12 : 10;
  const int groupTop = kMargin + 2 * kRowHeight + kMargin;
  const int groupHeight = (lossRows + 1) * kRowHeight + kMargin;
  const int valuesTop = groupTop + groupHeight + kMargin;
  const int width = 2 * kGroupWidth + 3 * kMargin;
  const int height = valuesTop + 5 * kRowHeight + kMargin + kButtonHeight + kMargin;
  SetClientSize(ConvertDialogToPixels(wxSize(width, height)));

  AddField(wxID_ANY, "First Side", kMargin, kMargin, kLabelWidth);
  AddField(kFirstSide, FromAnsi(report.firstSideName), kMargin + kLabelWidth, kMargin, 2 * kGroupWidth - kLabelWidth);
  AddField(wxID_ANY, "Objectives", kMargin, kMargin + kRowHeight, kLabelWidth);
  AddField(kObjectives, Number(report.objectivePoints), kMargin + kLabelWidth, kMargin + kRowHeight, kFieldWidth);
  AddLossGroups(report, groupTop);

  new wxStaticBox(this, wxID_ANY, "Victory Values", ConvertDialogToPixels(wxPoint(kMargin, valuesTop)),
                  ConvertDialogToPixels(wxSize(width - 2 * kMargin, 5 * kRowHeight)));
  for (int i = 0; i < 4; ++i) {
    const int x = kMargin + 4 + i * (width - 2 * kMargin) / 4;
    AddField(wxID_ANY, kThresholdLabels[i], x, valuesTop + kRowHeight, kLabelWidth);
    AddField(kFirstThreshold + i, Number(report.thresholds[static_cast<std::size_t>(i)]), x, valuesTop + 2 * kRowHeight,
             kFieldWidth);
  }
  AddField(wxID_ANY, "Total Points", kMargin + 4, valuesTop + 3 * kRowHeight + 2, kLabelWidth);
  AddField(kTotalPoints, Number(report.totalPoints), kMargin + 4 + kLabelWidth, valuesTop + 3 * kRowHeight + 2,
           kFieldWidth);
  AddField(kResult, FromAnsi(report.result), kMargin + 8 + kLabelWidth + kFieldWidth, valuesTop + 3 * kRowHeight + 2,
           width - 3 * kMargin - kLabelWidth - kFieldWidth - 12);

  const int buttonsTop = height - kMargin - kButtonHeight;
  const int left = (width - 2 * kButtonWidth - kMargin) / 2;
  new wxButton(this, wxID_OK, "OK", ConvertDialogToPixels(wxPoint(left, buttonsTop)),
               ConvertDialogToPixels(wxSize(kButtonWidth, kButtonHeight)));
  new wxButton(this, wxID_HELP, "Help", ConvertDialogToPixels(wxPoint(left + kButtonWidth + kMargin, buttonsTop)),
               ConvertDialogToPixels(wxSize(kButtonWidth, kButtonHeight)));
  BindHelpButton(*this, "KV_D_Victory");
}

// A group per side: its caption ("Side A Losses") and a line per kind of loss.
void VictoryDialog::AddLossGroups(const VictoryReport& report, int top) {
  const int lossRows = report.leaderFields ? 12 : 10;
  for (int side = 0; side < 2; ++side) {
    const Losses& losses = report.sides[static_cast<std::size_t>(side)];
    const int left = kMargin + side * (kGroupWidth + kMargin);
    new wxStaticBox(this, side == 0 ? 103 : 112, FromAnsi(losses.caption), ConvertDialogToPixels(wxPoint(left, top)),
                    ConvertDialogToPixels(wxSize(kGroupWidth, (lossRows + 1) * kRowHeight + kMargin)));
    int y = top + kRowHeight;
    for (const LossRow& row : kLossRows) {
      if (row.leader && !report.leaderFields) continue;
      AddField(wxID_ANY, row.label, left + 6, y, kLabelWidth + 20);
      AddField(side == 0 ? row.sideA : row.sideB, FromAnsi(row.text(losses)), left + kGroupWidth - kFieldWidth - 6, y,
               kFieldWidth);
      y += kRowHeight;
    }
  }
}

void VictoryDialog::AddField(int id, const wxString& text, int x, int y, int width) {
  new wxStaticText(this, id, text, ConvertDialogToPixels(wxPoint(x, y)), ConvertDialogToPixels(wxSize(width, kRowHeight - 1)));
}

wxString VictoryDialog::FieldText(int controlId) const {
  const wxWindow* field = FindWindow(controlId);
  return field ? field->GetLabel() : wxString();
}
