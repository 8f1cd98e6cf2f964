/*
 * Drives the option items of the Settings menu from one table that ties a command id to an option
 * name, an action and a value. Performing an item and asking for its check mark both look up the
 * same row, so the two cannot disagree about which option an item stands for. The option values
 * live with the caller behind SettingsOptions; the only other state is the remembered toolbar
 * type, which the caller also owns.
 */
#include "kvb/kvb/settings/SettingsItems.h"

#include <array>

#include "kvb/kvb/menus/CommandIds.h"

namespace {

// Both switches below handle each action, so a new one needs a case for performing it and one for
// its check mark.
enum class Action {
  Toggle,      // the switch is turned over; checked while it is on
  Choose,      // the option takes the value; checked while it has it
  ChooseView,  // "initial" takes the value and "last" goes off; checked while both hold
};

// For a Toggle row the value is not read; for the other actions it is both what gets stored and
// what the check mark is compared with.
struct MenuSetting {
  int id;
  const char* option;
  Action action;
  int value;
};

// Rows that share an option name behave as a radio group: the option holds one value, so at most
// one of them is checked. Ids must be unique, because the lookup stops at the first match.
constexpr std::array kItems{
    MenuSetting{kCmdIntroduction, "intro", Action::Toggle, 0},
    MenuSetting{kCmdPromptForScenario, "prompt", Action::Toggle, 0},
    MenuSetting{kCmdBeepOnError, "beep", Action::Toggle, 0},
    MenuSetting{kCmdBlinkHotSpot, "blink", Action::Toggle, 0},
    MenuSetting{kCmdSmoothScroll, "smooth", Action::Toggle, 0},
    MenuSetting{kCmdAutoScroll, "auto", Action::Toggle, 0},
    MenuSetting{kCmdWheelZoom, "wheel", Action::Toggle, 0},
    MenuSetting{kCmdSoundEffects, "sound", Action::Toggle, 0},
    MenuSetting{kCmdBackgroundMusic, "music", Action::Toggle, 0},
    MenuSetting{kCmdBackgroundSounds, "back", Action::Toggle, 0},
    MenuSetting{kCmdAutoSave, "save", Action::Toggle, 0},
    MenuSetting{kCmdAskBeforeAdvancing, "ask", Action::Toggle, 0},
    MenuSetting{kCmdPbemEncryption, "encrypt", Action::Toggle, 0},
    MenuSetting{kCmdGraphicalSymbols, "units", Action::Choose, 0},
    MenuSetting{kCmdNatoSymbols, "units", Action::Choose, 1},
    MenuSetting{kCmdBlockSymbols, "units", Action::Choose, 2},
    MenuSetting{kCmdAlternativeOutline, "altoutline", Action::Toggle, 0},
    MenuSetting{kCmdAlternativeHighlight, "highlight", Action::Toggle, 0},
    MenuSetting{kCmdAlternativeLabels, "alt_labels", Action::Toggle, 0},
    MenuSetting{kCmdPbemNoFileSave, "nosave", Action::Toggle, 0},
    MenuSetting{kCmdOnMapResults, "onmap", Action::Toggle, 0},
    MenuSetting{kCmdContourBrown, "contourscolor", Action::Choose, 0},
    MenuSetting{kCmdContourGreen, "contourscolor", Action::Choose, 1},
    MenuSetting{kCmdContourGrey, "contourscolor", Action::Choose, 2},
    MenuSetting{kCmdContourWidth1, "contourswidth", Action::Choose, 0},
    MenuSetting{kCmdContourWidth2, "contourswidth", Action::Choose, 1},
    MenuSetting{kCmdContourWidth3, "contourswidth", Action::Choose, 2},
    MenuSetting{kCmdDragPath, "drag_path", Action::Toggle, 0},
    MenuSetting{kCmdNightShading, "nightshading", Action::Toggle, 0},
    MenuSetting{kCmdToolbarStaticAll, "toolbarcategory", Action::Choose, -1},
    MenuSetting{kCmdToolbarAll, "toolbarcategory", Action::Choose, 0},
    MenuSetting{kCmdToolbarUnit, "toolbarcategory", Action::Choose, 1},
    MenuSetting{kCmdToolbarCombat, "toolbarcategory", Action::Choose, 2},
    MenuSetting{kCmdToolbarReport, "toolbarcategory", Action::Choose, 4},
    MenuSetting{kCmdToolbarMap, "toolbarcategory", Action::Choose, 5},
    MenuSetting{kCmdToolbarHighlight, "toolbarcategory", Action::Choose, 6},
    MenuSetting{kCmdToolbarNone, "toolbartype", Action::Choose, 0},
    MenuSetting{kCmdToolbarSmall, "toolbartype", Action::Choose, 3},
    MenuSetting{kCmdToolbarMedium, "toolbartype", Action::Choose, 4},
    MenuSetting{kCmdToolbarLarge, "toolbartype", Action::Choose, 5},
    MenuSetting{kCmdCursorSmall, "cursorsize", Action::Choose, 0},
    MenuSetting{kCmdCursorStandard, "cursorsize", Action::Choose, 1},
    MenuSetting{kCmdCursorLarge, "cursorsize", Action::Choose, 2},
    MenuSetting{kCmdInitialLastView, "last", Action::Choose, 1},
    MenuSetting{kCmdInitialExtremeOut2D, "initial", Action::ChooseView, 0},
    MenuSetting{kCmdInitialOut2D, "initial", Action::ChooseView, 1},
    MenuSetting{kCmdInitialNormal2D, "initial", Action::ChooseView, 2},
    MenuSetting{kCmdInitialOut3D, "initial", Action::ChooseView, 3},
    MenuSetting{kCmdInitialNormal3D, "initial", Action::ChooseView, 4},
    MenuSetting{kCmdPanelLeft, "info", Action::Choose, 0},
    MenuSetting{kCmdPanelRight, "info", Action::Choose, 1},
    MenuSetting{kCmdPanelTop, "info", Action::Choose, 2},
    MenuSetting{kCmdPanelBottom, "info", Action::Choose, 3},
};

// Shared by the "Initial" views and the last-view item: while it is not 0, none of the ChooseView
// items shows a check mark, whatever "initial" holds.
constexpr const char* kLastView = "last";

// A linear search through the table; null means the id belongs to no option item, and callers test
// for that before they use the row.
const MenuSetting* Find(int id) {
  for (const MenuSetting& item : kItems) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

}  // namespace

bool IsOptionItem(int id) { return Find(id) != nullptr; }

bool PerformSettingsItem(int id, SettingsOptions& options, int& rememberedToolBarType) {
  const MenuSetting* item = Find(id);
  if (!item) return false;
  // This id is handled ahead of its Choose row, which would only ever store 0. The row still
  // supplies the option name and the check mark for a hidden bar.
  if (id == kCmdToolbarNone) {
    const int type = options.Value(item->option);
    // With type 4 showing, the first use remembers 4 and stores 0; the next finds 0 and stores 4
    // again. The remembered type is written only while a bar is showing, so hiding never
    // overwrites it with 0.
    if (type != 0) {
      rememberedToolBarType = type;
      options.Set(item->option, 0);
    } else {
      options.Set(item->option, rememberedToolBarType);
    }
    return true;
  }
  switch (item->action) {
    // Any value other than 0 counts as on, so a stored 2 goes to 0 and from there to 1.
    case Action::Toggle: options.Set(item->option, options.Value(item->option) != 0 ? 0 : 1); break;
    case Action::Choose: options.Set(item->option, item->value); break;
    case Action::ChooseView:
      options.Set(item->option, item->value);
      // Without this the last-view item would stay checked and the chosen view would not. The
      // reverse is not needed: choosing the last view leaves "initial" as it was.
      options.Set(kLastView, 0);
      break;
  }
  return true;
}

// An empty result differs from false: it tells the caller that the id has no check mark of this
// kind at all.
std::optional<bool> SettingsItemChecked(int id, const SettingsOptions& options) {
  const MenuSetting* item = Find(id);
  if (!item) return std::nullopt;
  const std::int32_t value = options.Value(item->option);
  switch (item->action) {
    case Action::Toggle: return value != 0;
    case Action::Choose: return value == item->value;
    // Two options are read here; a matching "initial" alone is not enough while "last" is on.
    case Action::ChooseView: return options.Value(kLastView) == 0 && value == item->value;
  }
  return std::nullopt;
}
