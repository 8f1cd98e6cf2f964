/*
 * Gives the sound code the player's switches through an interface, reading each option at the
 * moment of the call, so a changed option counts from the next query.
 */
#include "common/addons/ProgramOptions.h"
#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/SoundPlayer.h"

namespace {

using GameOptions::programOptions;

class ProgramOptionsForSound : public SoundOptions {
public:
  bool EffectsOn() const override { return programOptions.sound.Get(); }
  bool MusicOn() const override { return programOptions.music.Get(); }
  bool BackOn() const override { return programOptions.back.Get(); }
  void ReapplyVolumes() override { ReapplySoundOptions(); }
};

}  // namespace

SoundOptions& ProgramSoundOptions() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for its holders.
  static ProgramOptionsForSound options;
  return options;
}
