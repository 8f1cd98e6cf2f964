/*
 * Runs a queue of effects from a ticker: a tick either advances the playing effect or takes the
 * next one from the queue, calls its cue and plans its sprite, and the ticker stops once nothing
 * is left. SpriteAnimation draws the frames on the view's back buffer, and the changed rectangle
 * is then shown in the window. The animator is registered as the view's cover for its whole life,
 * so the view must outlive it.
 */
#include "kvb/src/view/window/animation/CombatAnimator.h"

#include <wx/dc.h>

CombatAnimator::CombatAnimator(MapDraw& view, std::unique_ptr<FrameTicker> ticker, RandomSC variants)
    : view_(view), ticker_(std::move(ticker)), variants_(variants) {
  view_.SetBackBufferCover(this);
}

CombatAnimator::~CombatAnimator() {
  // The tick captures this, so it has to stop before the members go.
  ticker_->Stop();
  view_.SetBackBufferCover(nullptr);
}

void CombatAnimator::AnimateFiring(const FireScene& scene, Cue cue) { Enqueue({Kind::Firing, scene, {}, std::move(cue)}); }
void CombatAnimator::AnimateImpact(const FireScene& scene, Cue cue) { Enqueue({Kind::Impact, scene, {}, std::move(cue)}); }
void CombatAnimator::AnimateMelee(HexCoor hex, Cue cue) { Enqueue({Kind::Melee, {}, hex, std::move(cue)}); }
void CombatAnimator::Then(Cue cue) { Enqueue({Kind::CueOnly, {}, {}, std::move(cue)}); }

void CombatAnimator::Cancel() {
  waiting_.clear();
  if (playing_) Finish();
  ticker_->Stop();
}

void CombatAnimator::Enqueue(Effect effect) {
  if (waiting_.size() >= kMaxWaiting) effect.kind = Kind::CueOnly;
  waiting_.push_back(std::move(effect));
  if (ticker_->IsRunning()) return;
  // The ticker starts before the first Tick, so a cue that queues another effect finds it running
  // and just appends, without a nested Tick.
  ticker_->Start(kFrameTime, [this] { Tick(); });
  Tick();  // the first frame shows at once
}

void CombatAnimator::Tick() {
  if (!playing_ && !BeginNext()) {
    ticker_->Stop();
    return;
  }
  Advance();
}

bool CombatAnimator::BeginNext() {
  while (!waiting_.empty()) {
    // The effect leaves the queue before its cue runs, so a cue that changes the queue does not
    // disturb it. The cue is called even when Begin then finds nothing to show.
    const Effect effect = std::move(waiting_.front());
    waiting_.pop_front();
    if (effect.cue) effect.cue();
    if (Begin(effect)) return true;
  }
  return false;
}

bool CombatAnimator::Begin(const Effect& effect) {
  zoom_ = view_.Zoom();
  switch (effect.kind) {
    case Kind::Firing:
      if (!view_.Is3D()) {
        pauseTicks_ = kFlatFiringTicks;
        playing_ = true;
        return true;
      }
      view_.RedrawHex(effect.scene.firingHex.x, effect.scene.firingHex.y);
      return BeginSprite(PlanFiring(view_, effect.scene));
    // In the flat zooms Sheet returns null, so impacts and melees end in BeginSprite without a
    // zoom test here.
    case Kind::Impact: return BeginSprite(PlanImpact(view_, effect.scene, variants_.Next()));
    case Kind::Melee: return BeginSprite(PlanMelee(view_, effect.hex));
    case Kind::CueOnly: return false;
  }
  return false;
}

// An effect whose sheet is missing, or whose frames the sheet does not hold, shows nothing.
bool CombatAnimator::BeginSprite(const EffectPlan& plan) {
  SheetImage* sheet = sheets_.Sheet(plan.sheet, zoom_);
  if (sheet == nullptr) return false;
  const MapPoint origin = plan.FirstCellOrigin();
  // The whole row of frames must fit: twelve cells of 64 pixels starting at x 0 need a sheet at
  // least 768 wide.
  if (origin.x + EffectPlan::kFrames * plan.cellSize > sheet->Width() || origin.y + plan.cellSize > sheet->Height()) {
    return false;
  }
  sprite_.Start(*sheet, origin, EffectPlan::kFrames);
  destination_ = plan.Destination();
  pauseTicks_ = 0;
  playing_ = true;
  return true;
}

void CombatAnimator::Advance() {
  if (view_.Zoom() != zoom_) {
    Finish();  // the frames were placed for another zoom
    return;
  }
  if (pauseTicks_ > 0) {
    // The tick that begins a pause already counts it down from 20 to 19. The twentieth ends it
    // 1.52 s after the start, and the next effect begins one tick later, at 1.6 s.
    playing_ = --pauseTicks_ > 0;
    return;
  }
  StepSprite();
}

void CombatAnimator::StepSprite() {
  // Worked out anew for each frame, so the sprite follows the map when the view scrolls.
  const wxRect window = WindowRect();
  bool more = false;  // without a back buffer the effect ends
  view_.DrawOverBackBuffer([this, &window, &more](wxDC& dc) { more = sprite_.Step(dc, window); });
  playing_ = more;
  view_.ShowBackBufferRect(window);
}

void CombatAnimator::Finish() {
  view_.DrawOverBackBuffer([this](wxDC& dc) { sprite_.Uncover(dc); });
  view_.ShowBackBufferRect(WindowRect());
  pauseTicks_ = 0;
  playing_ = false;
}

// playing_ and the frame count stay as they are, so the next tick saves the changed picture and
// carries on.
void CombatAnimator::Uncover(wxDC& backBuffer) { sprite_.Uncover(backBuffer); }

wxRect CombatAnimator::WindowRect() const {
  return {destination_.left - view_.ScrollOffsetX(), destination_.top - view_.ScrollOffsetY(), destination_.Width(),
          destination_.Height()};
}
