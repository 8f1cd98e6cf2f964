#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

#include "common/addons/RandomSC.h"
#include "kvb/src/view/animation/CombatEffects.h"
#include "kvb/src/view/window/MapDraw.h"
#include "kvb/src/view/window/animation/EffectSheets.h"
#include "kvb/src/view/window/animation/FrameTicker.h"
#include "kvb/src/view/window/animation/SpriteAnimation.h"

// Plays the combat effects on the map view one after another: the muzzle flash at a firing
// unit, the explosion at its target and the melee cloud, twelve frames 80 ms apart drawn
// over the view's back buffer, and the picture under them put back after the last. In the
// flat zooms a firing is a pause of 1.6 s with nothing drawn, and the other effects show
// nothing. A ticker paces the frames, so the player's input is handled meanwhile; a change
// of the picture under the frames (a redraw, a scroll) is kept, and the frames go on over it.
//
// Each effect may carry a cue, called when the effect begins (the fire's sounds): a cue
// without an effect keeps its place in the line too.
class CombatAnimator : public BackBufferCover {
public:
  using Cue = std::function<void()>;
  static constexpr std::chrono::milliseconds kFrameTime{80};
  // Thirteen frame times for the frames and the putting back, seven more.
  static constexpr int kFlatFiringTicks = 20;
  // Effects waiting beyond this many are not drawn; their cues still come in turn.
  static constexpr std::size_t kMaxWaiting = 32;

  // The seed picks the rows of the gun explosions.
  CombatAnimator(MapDraw& view, std::unique_ptr<FrameTicker> ticker, RandomSC variants);
  ~CombatAnimator() override;
  CombatAnimator(const CombatAnimator&) = delete;
  CombatAnimator& operator=(const CombatAnimator&) = delete;

  void AnimateFiring(const FireScene& scene, Cue cue = {});
  void AnimateImpact(const FireScene& scene, Cue cue = {});
  void AnimateMelee(HexCoor hex, Cue cue = {});
  void Then(Cue cue);
  // Ends the playing effect, putting back the picture, and drops the waiting effects with
  // their cues: they name units of the battle that is about to be replaced.
  void Cancel();

  // An effect plays or waits.
  bool IsBusy() const { return playing_ || !waiting_.empty(); }
  // One frame time: the playing effect's next frame; after its end the next effect begins.
  void Tick();

  void Uncover(wxDC& backBuffer) override;

private:
  enum class Kind { Firing, Impact, Melee, CueOnly };
  struct Effect {
    Kind kind = Kind::CueOnly;
    FireScene scene;
    HexCoor hex;
    Cue cue;
  };

  void Enqueue(Effect effect);
  // Begins the waiting effects in turn until one has something to show.
  bool BeginNext();
  bool Begin(const Effect& effect);
  bool BeginSprite(const EffectPlan& plan);
  void Advance();
  void StepSprite();
  // Ends the playing effect at once, putting back the picture.
  void Finish();
  wxRect WindowRect() const;

  MapDraw& view_;
  std::unique_ptr<FrameTicker> ticker_;
  RandomSC variants_;
  EffectSheets sheets_;
  std::deque<Effect> waiting_;
  SpriteAnimation sprite_;
  MapRect destination_;  // the playing sprite's square in map pixels
  int zoom_ = 0;         // the zoom the playing effect was planned for
  int pauseTicks_ = 0;   // a flat firing: frame times left
  bool playing_ = false;
};
