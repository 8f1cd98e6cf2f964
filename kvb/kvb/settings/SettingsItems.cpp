#include "kvb/kvb/settings/SettingsItems.h"

#include <array>

namespace {

enum class Action {
  Toggle,      // the switch is turned over; checked while it is on
  Choose,      // the option takes the value; checked while it has it
  ChooseView,  // "initial" takes the value and "last" goes off; checked while both hold
};

struct MenuSetting {
  int id;
  const char* option;
  Action action;
  int value;
};

constexpr std::array kItems{
    MenuSetting{1101, "intro", Action::Toggle, 0},         MenuSetting{1102, "prompt", Action::Toggle, 0},
    MenuSetting{1103, "beep", Action::Toggle, 0},          MenuSetting{1104, "blink", Action::Toggle, 0},
    MenuSetting{1105, "smooth", Action::Toggle, 0},        MenuSetting{1106, "auto", Action::Toggle, 0},
    MenuSetting{1107, "wheel", Action::Toggle, 0},         MenuSetting{1108, "sound", Action::Toggle, 0},
    MenuSetting{1109, "music", Action::Toggle, 0},         MenuSetting{1110, "back", Action::Toggle, 0},
    MenuSetting{1112, "save", Action::Toggle, 0},          MenuSetting{1114, "ask", Action::Toggle, 0},
    MenuSetting{1115, "encrypt", Action::Toggle, 0},       MenuSetting{1116, "units", Action::Choose, 0},
    MenuSetting{1117, "units", Action::Choose, 1},         MenuSetting{1118, "units", Action::Choose, 2},
    MenuSetting{1119, "altoutline", Action::Toggle, 0},    MenuSetting{1120, "highlight", Action::Toggle, 0},
    MenuSetting{1121, "alt_labels", Action::Toggle, 0},    MenuSetting{1122, "nosave", Action::Toggle, 0},
    MenuSetting{1123, "onmap", Action::Toggle, 0},         MenuSetting{1125, "contourscolor", Action::Choose, 0},
    MenuSetting{1126, "contourscolor", Action::Choose, 1}, MenuSetting{1127, "contourscolor", Action::Choose, 2},
    MenuSetting{1128, "contourswidth", Action::Choose, 0}, MenuSetting{1129, "contourswidth", Action::Choose, 1},
    MenuSetting{1130, "contourswidth", Action::Choose, 2}, MenuSetting{1131, "drag_path", Action::Toggle, 0},
    MenuSetting{1132, "nightshading", Action::Toggle, 0},  MenuSetting{1150, "toolbarcategory", Action::Choose, -1},
    MenuSetting{1151, "toolbarcategory", Action::Choose, 0}, MenuSetting{1152, "toolbarcategory", Action::Choose, 1},
    MenuSetting{1153, "toolbarcategory", Action::Choose, 2}, MenuSetting{1154, "toolbarcategory", Action::Choose, 4},
    MenuSetting{1155, "toolbarcategory", Action::Choose, 5}, MenuSetting{1156, "toolbarcategory", Action::Choose, 6},
    MenuSetting{1157, "toolbartype", Action::Choose, 0},   MenuSetting{1158, "toolbartype", Action::Choose, 3},
    MenuSetting{1159, "toolbartype", Action::Choose, 4},   MenuSetting{1160, "toolbartype", Action::Choose, 5},
    MenuSetting{1161, "cursorsize", Action::Choose, 0},    MenuSetting{1162, "cursorsize", Action::Choose, 1},
    MenuSetting{1163, "cursorsize", Action::Choose, 2},    MenuSetting{1201, "last", Action::Choose, 1},
    MenuSetting{1202, "initial", Action::ChooseView, 0},   MenuSetting{1203, "initial", Action::ChooseView, 1},
    MenuSetting{1204, "initial", Action::ChooseView, 2},   MenuSetting{1205, "initial", Action::ChooseView, 3},
    MenuSetting{1206, "initial", Action::ChooseView, 4},   MenuSetting{1301, "info", Action::Choose, 0},
    MenuSetting{1302, "info", Action::Choose, 1},          MenuSetting{1303, "info", Action::Choose, 2},
    MenuSetting{1304, "info", Action::Choose, 3},
};

constexpr const char* kLastView = "last";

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
  if (id == kSettingsToolbarNone) {
    const int type = options.Value(item->option);
    if (type != 0) {
      rememberedToolBarType = type;
      options.Set(item->option, 0);
    } else {
      options.Set(item->option, rememberedToolBarType);
    }
    return true;
  }
  switch (item->action) {
    case Action::Toggle: options.Set(item->option, options.Value(item->option) != 0 ? 0 : 1); break;
    case Action::Choose: options.Set(item->option, item->value); break;
    case Action::ChooseView:
      options.Set(item->option, item->value);
      options.Set(kLastView, 0);
      break;
  }
  return true;
}

std::optional<bool> SettingsItemChecked(int id, const SettingsOptions& options) {
  const MenuSetting* item = Find(id);
  if (!item) return std::nullopt;
  const std::int32_t value = options.Value(item->option);
  switch (item->action) {
    case Action::Toggle: return value != 0;
    case Action::Choose: return value == item->value;
    case Action::ChooseView: return options.Value(kLastView) == 0 && value == item->value;
  }
  return std::nullopt;
}
