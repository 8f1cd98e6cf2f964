#pragma once

#include "common/xmfc/CSmartDialog.h"
#include "kvb/kvb/info/VictoryReport.h"

// The victory report: both sides' losses and the points they are worth, the first side's
// objective points, the thresholds of the victory levels, the total and the result. Under
// the rule of victory points for leader casualties ("VictoryLeader") the leaders' losses
// have their fields too.
class VictoryDialog : public CSmartDialog {
public:
  static constexpr int kFirstSide = 101;
  static constexpr int kObjectives = 102;
  static constexpr int kFirstThreshold = 122;  // to 125
  static constexpr int kTotalPoints = 126;
  static constexpr int kResult = 127;

  VictoryDialog(wxWindow* parent, const VictoryReport& report);

  // The text a field of the report shows; empty for a control the template lacks.
  wxString FieldText(int controlId) const;

private:
  void AddField(int id, const wxString& text, int x, int y, int width);
  void AddLossGroups(const VictoryReport& report, int top);
};
