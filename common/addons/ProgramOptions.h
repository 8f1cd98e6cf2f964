#pragma once

#include "common/addons/GameOptions.h"
#include "common/addons/OptionValues.h"

namespace GameOptions {

// The program's 44 options with their settings names and defaults, in declaration order.
// The main window adds them to the store in an order of its own and gives each its
// meaning through its change callback.
struct ProgramOptions {
  TypedOption<bool> intro{"intro", true};
  TypedOption<bool> prompt{"prompt", true};
  TypedOption<bool> beep{"beep", true};
  TypedOption<bool> blink{"blink", true};
  TypedOption<bool> smooth{"smooth", false};
  TypedOption<ToolBarTypeValue> toolBarType{"toolbartype", ToolBarTypeValue::Medium};
  TypedOption<ToolBarCategoryValue> toolBarCategory{"toolbarcategory", ToolBarCategoryValue::All};
  TypedOption<CursorSizeValue> cursorSize{"cursorsize", CursorSizeValue::Standard};
  TypedOption<bool> sound{"sound", true};
  TypedOption<bool> music{"music", true};
  TypedOption<bool> back{"back", true};
  TypedOption<int> volumeGlobal{"volume_global", 100};
  TypedOption<int> volumeFx{"volume_fx", 100};
  TypedOption<int> volumeBg{"volume_bg", 100};
  TypedOption<int> volumeMx{"volume_mx", 40};
  TypedOption<bool> outlines{"outlines", true};
  TypedOption<bool> slopes{"slopes", true};
  TypedOption<bool> contours{"contours", false};
  TypedOption<bool> save{"save", true};
  TypedOption<ZoomLevel> initial{"initial", kZoom2DOut};
  TypedOption<bool> last{"last", false};
  TypedOption<bool> autoScroll{"auto", true};
  TypedOption<bool> encrypt{"encrypt", false};
  TypedOption<HexInfoPosition> info{"info", HexInfoPosition::Left};
  TypedOption<bool> ask{"ask", false};
  TypedOption<bool> bases{"bases", true};
  TypedOption<bool> flags{"flags", true};
  TypedOption<bool> leaders{"leaders", true};
  TypedOption<bool> carnage{"carnage", true};
  TypedOption<Units2DValue> units{"units", Units2DValue::Graphical};
  TypedOption<int> contoursColor{"contourscolor", 0};
  TypedOption<int> contoursWidth{"contourswidth", 1};
  TypedOption<bool> altOutline{"altoutline", false};
  TypedOption<bool> highlight{"highlight", false};
  TypedOption<bool> labels{"labels", true};
  TypedOption<bool> altLabels{"alt_labels", false};
  TypedOption<bool> nightShading{"nightshading", true};
  TypedOption<bool> noSave{"nosave", false};
  TypedOption<bool> onMap{"onmap", true};
  TypedOption<bool> colors{"colors", false};
  TypedOption<bool> wheel{"wheel", true};
  TypedOption<bool> dragPath{"drag_path", false};
  TypedOption<int> rules{"rules", kDefaultRulesOptionValue};  // the optional-rules bit set for new games
  TypedOption<bool> started{"started", false};
};

// The program's options: built before any other program value, alive until the end.
extern ProgramOptions programOptions;

}  // namespace GameOptions
