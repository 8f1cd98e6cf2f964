/*
 * Checks how the items of the settings menu read and change options, with no window or stored
 * settings involved. PerformSettingsItem writes through the SettingsOptions interface, here a
 * plain map, and SettingsItemChecked works out the check mark from the same values. The toolbar
 * size to return to is not an option: the caller holds it and passes it by reference to each call.
 * Item numbers that stand for no option are refused.
 */
#include "kvb/kvb/settings/SettingsItems.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "kvb/kvb/menus/CommandIds.h"

namespace {

// Options as plain values, with the defaults the items start from.
class ValueOptions : public SettingsOptions {
public:
  // A name that is not in the map reads as 0 and is not added to it.
  std::int32_t Value(const std::string& name) const override {
    const auto value = values.find(name);
    return value == values.end() ? 0 : value->second;
  }
  void Set(const std::string& name, std::int32_t value) override { values[name] = value; }

  std::map<std::string, std::int32_t> values{{"blink", 1}, {"sound", 1}, {"toolbartype", 4}, {"toolbarcategory", 0},
                                             {"initial", 1}, {"last", 0}, {"info", 0}, {"contourswidth", 1}};
};

// One item performed once: option goes from before to after. The item must show the opposite of
// checkedAfter beforehand, so before has to be a value that gives that mark.
struct ItemCase {
  int id;
  const char* option;
  std::int32_t before;
  std::int32_t after;
  bool checkedAfter;
};

TEST(SettingsItemsTest, SwitchesTurnOverAndChoicesTakeTheirValue) {
  // A switch such as 1104 turns 1 into 0, while a choice such as 1118 writes its own value, here
  // 2. A mark need not mean a nonzero option: 1128 and 1161 are checked at 0, and 1150 at -1.
  const std::vector<ItemCase> cases = {
      {1101, "intro", 1, 0, false},         {1102, "prompt", 0, 1, true},          {1103, "beep", 1, 0, false},
      {1104, "blink", 1, 0, false},         {1105, "smooth", 0, 1, true},          {1106, "auto", 1, 0, false},
      {1107, "wheel", 1, 0, false},         {1108, "sound", 1, 0, false},          {1109, "music", 0, 1, true},
      {1110, "back", 1, 0, false},          {1112, "save", 1, 0, false},           {1114, "ask", 0, 1, true},
      {1115, "encrypt", 0, 1, true},        {1118, "units", 0, 2, true},           {1119, "altoutline", 0, 1, true},
      {1120, "highlight", 1, 0, false},     {1121, "alt_labels", 0, 1, true},      {1122, "nosave", 0, 1, true},
      {1123, "onmap", 1, 0, false},         {1126, "contourscolor", 0, 1, true},   {1128, "contourswidth", 1, 0, true},
      {1131, "drag_path", 0, 1, true},      {1132, "nightshading", 1, 0, false},   {1150, "toolbarcategory", 0, -1, true},
      {1154, "toolbarcategory", 0, 4, true}, {1156, "toolbarcategory", 0, 6, true}, {1158, "toolbartype", 4, 3, true},
      {1160, "toolbartype", 4, 5, true},    {1161, "cursorsize", 1, 0, true},      {1201, "last", 0, 1, true},
      {1304, "info", 0, 3, true},
  };
  for (const ItemCase& c : cases) {
    // Fresh options for each case keep one item's change from reaching the next.
    ValueOptions options;
    options.values[c.option] = c.before;
    int remembered = 4;
    EXPECT_EQ(SettingsItemChecked(c.id, options), !c.checkedAfter) << c.id << " before";
    ASSERT_TRUE(PerformSettingsItem(c.id, options, remembered)) << c.id;
    EXPECT_EQ(options.Value(c.option), c.after) << c.id;
    EXPECT_EQ(SettingsItemChecked(c.id, options), c.checkedAfter) << c.id << " after";
  }
}

TEST(SettingsItemsTest, TheChoicesOfOneOptionCheckOnlyTheChosenItem) {
  ValueOptions options;
  options.values["toolbarcategory"] = 5;
  for (const auto& [id, checked] : std::vector<std::pair<int, bool>>{
           {1150, false}, {1151, false}, {1152, false}, {1153, false}, {1154, false}, {1155, true}, {1156, false}}) {
    EXPECT_EQ(SettingsItemChecked(id, options), checked) << id;
  }
  options.values["info"] = 4;
  // The result is an optional, so comparing it with false also proves that the item has a check
  // state; an empty one would not be equal. The value 4 belongs to none of these four items.
  for (const int id : {1301, 1302, 1303, 1304}) EXPECT_EQ(SettingsItemChecked(id, options), false) << "undocked: " << id;
  options.values["toolbarcategory"] = 3;
  for (const int id : {1150, 1151, 1152, 1153, 1154, 1155, 1156}) EXPECT_EQ(SettingsItemChecked(id, options), false) << id;
}

TEST(SettingsItemsTest, NoneHidesTheToolbarAndShowsItAgainAtItsSize) {
  ValueOptions options;
  options.values["toolbartype"] = 5;
  int remembered = 4;
  // The first call puts 5 into remembered and writes 0; the second finds 0 and writes the 5 back.
  PerformSettingsItem(kCmdToolbarNone, options, remembered);
  EXPECT_EQ(options.Value("toolbartype"), 0);
  EXPECT_EQ(SettingsItemChecked(kCmdToolbarNone, options), true);
  PerformSettingsItem(kCmdToolbarNone, options, remembered);
  EXPECT_EQ(options.Value("toolbartype"), 5) << "None twice restores the earlier size";

  ValueOptions storedNone;
  storedNone.values["toolbartype"] = 0;
  // With 0 stored from the start there is no earlier size to save, so the caller's initial 4 is
  // what comes back.
  int startRemembered = 4;
  PerformSettingsItem(kCmdToolbarNone, storedNone, startRemembered);
  EXPECT_EQ(storedNone.Value("toolbartype"), 4) << "a toolbar stored as none comes back medium";
}

TEST(SettingsItemsTest, AViewChosenAfterLastViewTurnsLastViewOff) {
  ValueOptions options;
  int remembered = 4;
  PerformSettingsItem(kCmdInitialLastView, options, remembered);
  // While "last" is on, none of the fixed views is checked, although "initial" still holds a view.
  for (int id = 1202; id <= 1206; ++id) EXPECT_EQ(SettingsItemChecked(id, options), false) << id;
  EXPECT_EQ(SettingsItemChecked(kCmdInitialLastView, options), true);
  // Choosing a view has to write two options: "initial" becomes 2 and "last" goes back to 0.
  // Otherwise the last view would keep its mark.
  PerformSettingsItem(kCmdInitialNormal2D, options, remembered);
  EXPECT_EQ(options.Value("initial"), 2);
  EXPECT_EQ(options.Value("last"), 0);
  EXPECT_EQ(SettingsItemChecked(kCmdInitialLastView, options), false);
  EXPECT_EQ(SettingsItemChecked(kCmdInitialNormal2D, options), true);
  EXPECT_EQ(SettingsItemChecked(kCmdInitialOut2D, options), false);
}

TEST(SettingsItemsTest, ItemsWithoutAnOptionAreLeftToTheirLayers) {
  ValueOptions options;
  int remembered = 4;
  // The empty optional says that the item has no check state here, which is different from being
  // unchecked. A false from PerformSettingsItem leaves the command for other code to handle.
  for (const int id : {1111, 1113, 1124, 1207, 1305, 40001}) {
    EXPECT_FALSE(IsOptionItem(id)) << id;
    EXPECT_FALSE(PerformSettingsItem(id, options, remembered)) << id;
    EXPECT_EQ(SettingsItemChecked(id, options), std::nullopt) << id;
  }
}

}  // namespace
