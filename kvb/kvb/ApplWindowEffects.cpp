// The frame's reports of results and its sounds and combat effects.
#include "kvb/kvb/ApplWindow.h"

#include "kvb/kvb/ProgramFlags.h"
#include "kvb/kvb/SoundPlayer.h"
#include "kvb/kvb/reports/ReportDialog.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/ItemNames.h"

// ---- Reports ----

void ApplWindow::ShowReport(const CharString& text, const CharString& title, int x, int y) {
  // With onMapResults set, the text is drawn at the hex and the dialog's settings are not
  // consulted at all, so ShowsReports() silences only the dialog form.
  if (game_->onMapResults) {
    mapView_->ShowHexText(text.c_str(), x, y, false);
    return;
  }
  if (!reportSettings_.ShowsReports()) return;
  ReportDialog dialog("ReportOKDialog", reportSettings_.Parent(), true);
  dialog.SetAutoClose(reportSettings_.AutoClose(), reportSettings_.Interval());
  dialog.SetText(text, title);
  dialog.ShowModal();
  // Repaints what the closed dialog covered before the caller goes on.
  Update();
}

void ApplWindow::PushReportSettings(wxWindow* parent, bool autoClose, int interval) {
  reportSettings_.Push(parent, autoClose, interval);
}

void ApplWindow::PopReportSettings() { reportSettings_.Pop(); }
int ApplWindow::SetReportInterval(int milliseconds) { return reportSettings_.SetInterval(milliseconds); }
void ApplWindow::RestoreReportInterval() { reportSettings_.RestoreInterval(); }

// Reports that arrive while one is open are dropped.
void ApplWindow::ShowCommandReport(const CharString& text, int side) {
  if (ContinuousMode || !commandReportFree_) return;
  // Cleared before ShowModal() because the modal dialog runs its own event loop, from which this
  // method can be entered again.
  commandReportFree_ = false;
  ReportDialog dialog("CommandDialog", this, true);
  dialog.SetText(text, CharString(SideName(side != 0 ? 1 : 0)) + " Command Report");
  dialog.ShowModal();
  commandReportFree_ = true;
}

// ---- Sound ----

void ApplWindow::PlaySelectionMoveSound(int x, int y, std::span<const int> positions) {
  soundPlayer_->PlaySelectionMoveSound(*game_, x, y, positions);
}

void ApplWindow::PlayHexMovementSound(int x, int y) { soundPlayer_->PlayHexMovementSound(*game_, x, y); }

void ApplWindow::InitializeSoundEngine() { soundPlayer_->InitializeSoundEngine(soundNotices_); }

void ApplWindow::StartAudio() { soundPlayer_->StartAudio(); }

// The effects play one after another while the game goes on; each sound comes as its
// effect begins.
void ApplWindow::ShowFireEffect(const MapUnit& unit, int firerX, int firerY, int targetX, int targetY) {
  // Comes before the ContinuousMode test, so the view is redrawn even when no effect is played.
  mapView_->RedrawView();
  if (ContinuousMode) return;
  FireScene scene{unit, {firerX, firerY}, {targetX, targetY}, {}};
  // The game's record of the fire names the unit hit when it is this fire's.
  if (game_->currentTargetHex == scene.targetHex) scene.target = game_->currentTargetUnit;
  SoundPlayer* sounds = soundPlayer_.get();
  // Both callbacks hold their own copy of the unit, since the animator may run them after this
  // call has returned and the reference is gone. The sound player is held by plain pointer and
  // must outlive them.
  const auto weapon = [sounds, unit] { sounds->PlayWeaponSound(unit, ShotSound::Weapon); };
  const auto explosion = [sounds, unit] { sounds->PlayWeaponSound(unit, ShotSound::Explosion); };
  CombatAnimator& animations = mapView_->Animations();
  const bool threeD = mapView_->Is3D();
  // In 3D both the shot and the impact are animated. In 2D with effects on only the shot is, and
  // the explosion is just a sound; in 2D with effects off both are plain callbacks. The weapon is
  // queued before the explosion in each case.
  if (ProgramSoundOptions().EffectsOn() || threeD) {
    animations.AnimateFiring(scene, weapon);
  } else {
    animations.Then(weapon);
  }
  if (threeD) {
    animations.AnimateImpact(scene, explosion);
  } else {
    animations.Then(explosion);
  }
}

void ApplWindow::ShowFireEffectAt(int firerX, int firerY, int position, int targetX, int targetY) {
  // A position that holds no unit shows nothing.
  if (const UnitNode* unit = UnitAtPosition(game_->unitStacks.At(firerX, firerY), position)) {
    ShowFireEffect(unit->value, firerX, firerY, targetX, targetY);
  }
}

void ApplWindow::ShowMeleeEffect(int x, int y) {
  // The sound is started directly, not handed to the animator as the fire sounds are.
  soundPlayer_->PlayMeleeSound(*game_, x, y);
  if (mapView_->Is3D()) mapView_->Animations().AnimateMelee({x, y});
}
