/*
 * Ties each option that has an effect to a callback that pushes its value into the view, the frame
 * or the sound player. Stored numbers are first brought into range, and many callbacks then
 * compare with the target's present state to avoid needless work. The callbacks are told whether
 * this is the first run, at start-up, when the windows are still being set up: some then only
 * store the value, and others leave the work to the frame. Callbacks keep references to the
 * targets, so they must be removed before the targets go away. The registration list also serves
 * lookup by name and removal.
 */
#include "kvb/kvb/options/OptionEffects.h"

#include <utility>

#include "common/addons/ProgramOptions.h"
#include "common/platform/MessageSink.h"
#include "kvb/kvb/options/OptionRules.h"
#include "kvb/kvb/options/OptionTargets.h"
#include "kvb/kvb/options/SoundOptionTarget.h"

using GameOptions::ProgramOptions;
using GameOptions::TypedOption;

namespace {

// The callback runs the work with (current value, first) and turns any failure into a
// message for the player.
template <class T, class Work>
void Guard(TypedOption<T>& option, const char* failure, Work work) {
  // The option's first argument is ignored; the work sees only the current value. The message is
  // kept as a bare pointer, so it must be a string literal or otherwise outlive the callback.
  option.SetCallback([failure, work = std::move(work)](T, T current, bool first) {
    try {
      work(current, first);
    } catch (...) {
      // Catching everything here keeps a failing effect from passing an exception on to the code
      // that changed the option.
      ShowMessage(failure, "Error");
    }
  });
}

// A switch that only stores its flag: it cannot fail.
void StoreSwitch(TypedOption<bool>& option, OptionViewTarget& view, ViewSwitch which) {
  option.SetCallback([&view, which](bool, bool on, bool) { view.SetSwitch(which, on); });
}

// A switch whose setter redraws: it runs only when the view's flag differs.
void FollowSwitch(TypedOption<bool>& option, OptionViewTarget& view, ViewSwitch which, const char* failure) {
  Guard(option, failure, [&view, which](bool on, bool) {
    if (view.Switch(which) != on) view.SetSwitch(which, on);
  });
}

// A choice shows at the next redraw, which a change asks for at once.
template <class T>
void FollowChoice(TypedOption<T>& option, OptionViewTarget& view, ViewChoice which, const char* failure) {
  Guard(option, failure, [&view, which](T stored, bool first) {
    // Clamped before the comparison, so a stored 7 counts as 2 and does nothing when the view
    // already has 2.
    const int value = ClampedChoice(static_cast<int>(stored));
    if (view.Choice(which) == value) return;
    view.StoreChoice(which, value);
    // On the first run the value is only stored, and it shows when the view is next drawn.
    if (!first) view.RedrawView();
  });
}

void InstallViewSwitches(ProgramOptions& o, OptionViewTarget& view) {
  StoreSwitch(o.beep, view, ViewSwitch::Beep);
  StoreSwitch(o.smooth, view, ViewSwitch::Smooth);
  StoreSwitch(o.dragPath, view, ViewSwitch::DragPath);
  // Pairs each option with its switch and its failure text. The array is gone once this function
  // returns, which is fine because FollowSwitch copies the switch and the text pointer into the
  // callback.
  const std::pair<TypedOption<bool>*, std::pair<ViewSwitch, const char*>> followers[] = {
      {&o.blink, {ViewSwitch::Blink, "Unknown error registering hex blink setting."}},
      {&o.outlines, {ViewSwitch::Outlines, "Unknown error registering map outlines setting."}},
      {&o.slopes, {ViewSwitch::Slopes, "Unknown error registering map slopes setting."}},
      {&o.contours, {ViewSwitch::Contours, "Unknown error registering map contours setting."}},
      {&o.autoScroll, {ViewSwitch::AutoScroll, "Unknown error registering auto-scroll setting."}},
      {&o.bases, {ViewSwitch::Bases, "Unknown error registering map bases setting."}},
      {&o.flags, {ViewSwitch::Flags, "Unknown error registering map flags setting."}},
      {&o.leaders, {ViewSwitch::Leaders, "Unknown error registering map leaders setting."}},
      {&o.carnage, {ViewSwitch::Carnage, "Unknown error registering map carnage setting."}},
      {&o.altOutline, {ViewSwitch::AltOutline, "Unknown error registering map alt outline setting."}},
      {&o.highlight, {ViewSwitch::AltHighlight, "Unknown error registering map alt highlight setting."}},
      {&o.labels, {ViewSwitch::Labels, "Unknown error registering map labels setting."}},
      {&o.colors, {ViewSwitch::DivisionColours, "Unknown error registering map colors setting."}},
  };
  for (const auto& [option, target] : followers) FollowSwitch(*option, view, target.first, target.second);
}

void InstallViewChoices(ProgramOptions& o, OptionViewTarget& view) {
  FollowChoice(o.contoursColor, view, ViewChoice::ContourColour, "Unknown error registering map contour color setting.");
  FollowChoice(o.contoursWidth, view, ViewChoice::ContourWidth, "Unknown error registering map contour width setting.");
  FollowChoice(o.units, view, ViewChoice::UnitSymbols, "Unknown error registering map 2D units setting.");
}

// Alternative labels also change the panel's texts; night shading is always applied at
// start-up when it is on.
void InstallLabelsAndShading(ProgramOptions& o, OptionViewTarget& view, OptionFrameTarget& frame) {
  Guard(o.altLabels, "Unknown error registering map alt labels setting.", [&view, &frame](bool on, bool first) {
    if (view.Switch(ViewSwitch::AltLabels) == on) return;
    view.SetSwitch(ViewSwitch::AltLabels, on);
    // Left out at start-up; only a later change has to refresh texts already on the panel.
    if (!first) frame.RedrawPanel();
  });
  Guard(o.nightShading, "Unknown error registering night shading setting.", [&view](bool on, bool first) {
    // If the flag is already on at start-up, the plain comparison would skip the setter, so the
    // second condition forces it. Off with the flag already off still does nothing.
    if (view.Switch(ViewSwitch::NightShading) != on || (first && on)) view.SetSwitch(ViewSwitch::NightShading, on);
  });
}

// The callbacks hold the targets themselves, never the bundle that names them.
void InstallFrameEffects(ProgramOptions& o, OptionViewTarget& view, OptionFrameTarget& frame) {
  Guard(o.toolBarType, "Unknown error registering toolbar type setting.", [&frame](ToolBarTypeValue stored, bool first) {
    const int type = NormalisedToolBarType(static_cast<int>(stored));
    // The first run comes before the toolbar exists, so the size is only noted for when it is
    // built; later changes rebuild it. The button set below follows the same rule.
    if (first) frame.StoreToolBarType(type);
    else frame.SetToolBarType(type);
  });
  Guard(o.toolBarCategory, "Unknown error registering toolbar category setting.",
        [&frame](ToolBarCategoryValue stored, bool first) {
          const int category = ClampedToolBarCategory(static_cast<int>(stored));
          if (first) frame.StoreToolBarCategory(category);
          else frame.SetToolBarCategory(category);
        });
  // At start-up the frame selects the cursor itself once its mouse mode is known.
  Guard(o.cursorSize, "Unknown error registering cursor size setting.", [&view, &frame](CursorSizeValue stored, bool first) {
    if (first) return;
    const int size = ClampedChoice(static_cast<int>(stored));
    // The fire cursors start at 3: size 1 gives index 1 in move mode and 4 in fire mode.
    view.SetCursorIndex(frame.IsMoveMode() ? size : size + kFireCursorOffset);
  });
  // An undocked panel is docked on the left first, so that it leaves a known place.
  Guard(o.info, "Unknown error registering hex info position setting.", [&frame](HexInfoPosition stored, bool first) {
    const int position = ClampedPanelPosition(static_cast<int>(stored));
    const auto place = [&frame, first](int at) {
      frame.SetPanelPosition(at);
      if (!first) frame.LayOut();
    };
    // For a stored 4 this docks the panel at 0, and the check below then sees 0 instead of 4 and
    // places it again, undocked. For 2 the first call normally suffices, and a second follows only
    // if the panel reports another place.
    place(position == 4 ? 0 : position);
    if (frame.PanelPosition() != position) place(position);
  });
  // Needs no guard, as it just sets a flag, and it runs at start-up too.
  o.onMap.SetCallback([&frame](bool, bool on, bool) { frame.SetOnMapResults(on); });
}

}  // namespace

void InstallSoundEffects(ProgramOptions& o, SoundOptionTarget& sound) {
  using SetVolume = void (SoundOptionTarget::*)(float);
  const std::pair<TypedOption<int>*, std::pair<SetVolume, const char*>> volumes[] = {
      {&o.volumeGlobal, {&SoundOptionTarget::SetGlobalVolume, "Unknown error registering global volume setting."}},
      {&o.volumeFx, {&SoundOptionTarget::SetEffectsVolume, "Unknown error registering sound effects volume setting."}},
      {&o.volumeBg,
       {&SoundOptionTarget::SetBackgroundVolume, "Unknown error registering background sound volume setting."}},
      {&o.volumeMx, {&SoundOptionTarget::SetMusicVolume, "Unknown error registering music volume setting."}},
  };
  for (const auto& [option, target] : volumes) {
    // The member pointer is copied out of the local array, and the call through it still reaches
    // the target's own override. The first-run flag is ignored, so levels are also set at
    // start-up; 45 percent becomes 0.45.
    Guard(*option, target.second,
          [&sound, set = target.first](int percentage, bool) { (sound.*set)(VolumeFraction(percentage)); });
  }
  // At start-up the frame starts the music and background sounds itself.
  Guard(o.music, "Unknown error registering background music setting.", [&sound](bool on, bool first) {
    // A later change acts at once: on starts the music, off stops it.
    if (first) return;
    if (on) sound.PlayRandomMusic();
    else sound.StopMusic();
  });
  Guard(o.back, "Unknown error registering background sound setting.", [&sound](bool on, bool first) {
    if (first) return;
    if (on) sound.PlayRandomBack();
    else sound.StopBack();
  });
}

// The pointers lead into the given options object and are valid only as long as it is. An option
// left out of this list can't be found by name and keeps its callback when the effects are
// removed.
std::vector<GameOptions::SerializedOptionBase*> RegistrationOrder(ProgramOptions& o) {
  return {&o.intro,         &o.prompt,        &o.started,    &o.beep,       &o.blink,       &o.smooth,
          &o.toolBarType,   &o.toolBarCategory, &o.cursorSize, &o.outlines,   &o.slopes,      &o.contours,
          &o.sound,         &o.volumeGlobal,  &o.volumeFx,   &o.volumeBg,   &o.volumeMx,    &o.music,
          &o.back,          &o.save,          &o.last,       &o.initial,    &o.autoScroll,  &o.encrypt,
          &o.info,          &o.ask,           &o.bases,      &o.flags,      &o.leaders,     &o.carnage,
          &o.contoursColor, &o.contoursWidth, &o.units,      &o.altOutline, &o.highlight,   &o.labels,
          &o.altLabels,     &o.nightShading,  &o.noSave,     &o.onMap,      &o.colors,      &o.wheel,
          &o.dragPath,      &o.rules};
}

GameOptions::SerializedOptionBase* FindOption(ProgramOptions& options, const std::string& name) {
  // Builds the list anew on each call and searches it from the front, so the first matching name
  // wins.
  for (GameOptions::SerializedOptionBase* option : RegistrationOrder(options)) {
    if (name == option->Name()) return option;
  }
  return nullptr;
}

// The bundle may be a temporary: only the objects it refers to end up in the callbacks.
void InstallOptionEffects(ProgramOptions& options, const OptionTargets& targets) {
  InstallViewSwitches(options, targets.view);
  InstallViewChoices(options, targets.view);
  InstallLabelsAndShading(options, targets.view, targets.frame);
  InstallFrameEffects(options, targets.view, targets.frame);
  InstallSoundEffects(options, targets.sound);
}

void RemoveOptionEffects(ProgramOptions& options) {
  // Goes through all registered options, including those that were given no effect.
  for (GameOptions::SerializedOptionBase* option : RegistrationOrder(options)) option->Unbind();
}

void RegisterVolumeOptionsAgain(ProgramOptions& o) {
  for (GameOptions::SerializedOptionBase* option :
       std::initializer_list<GameOptions::SerializedOptionBase*>{&o.volumeGlobal, &o.volumeFx, &o.volumeBg, &o.volumeMx}) {
    option->Register();
  }
}

// The cursor callback returns early on a first run, so this changes the cursor only once the
// option no longer counts as new.
void RegisterCursorOptionAgain(ProgramOptions& o) { o.cursorSize.Register(); }
