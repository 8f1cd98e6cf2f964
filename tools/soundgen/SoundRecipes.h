#pragma once

class Track;

// The recipes of the title's sounds: each composes one sound into a track of its length.
namespace soundgen {

// The effects of fire, impacts and melee, and of movement (SoundEffects.cpp).
void InfantryVolley(Track& track);
void SkirmishShots(Track& track);
void CannonShot(Track& track);
void InfantryImpact(Track& track);
void SkirmishImpact(Track& track);
void ShellBurst(Track& track);
void BowVolley(Track& track);
void ArrowStrikes(Track& track);
void CrossbowShot(Track& track);
void BoltStrike(Track& track);
void ThrowingVolley(Track& track);
void ThrownStrikes(Track& track);
void EngineThrow(Track& track);
void StoneImpact(Track& track);
void InfantryMelee(Track& track);
void CavalryMelee(Track& track);
void SiegeMelee(Track& track);
void MarchingSteps(Track& track);
void SkirmishSteps(Track& track);
void ColumnSteps(Track& track);
void Canter(Track& track);
void Gallop(Track& track);
void Trot(Track& track);
void Guns(Track& track);
void Wagon(Track& track);
void Ship(Track& track);
void Oars(Track& track);

// The fanfares, the march and the background sounds (SoundMusic.cpp).
void Cover(Track& track);
void SideAVictory(Track& track);
void SideBVictory(Track& track);
void Draw(Track& track);
void March(Track& track);
void Field(Track& track);
void Camp(Track& track);

}  // namespace soundgen
