/*
 * Turns a unit line into a combat unit and back. Read takes the numbers, resolves the type letter
 * and weapon id to table entries, and derives the working abilities last, since that step needs
 * both arm and weapon. Write puts out the file's own mask and signed rating, so the running
 * title's changes stay out of the saved file.
 */
#include "kvb/src/Units/oob/UnitItem.h"

#include <climits>
#include <istream>
#include <ostream>

#include "kvb/src/Units/oob/OobReader.h"
#include "kvb/src/Units/support/NumberText.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/Units/oob/WeaponRecord.h"

namespace {

// In siege titles some weapons bring abilities with them, by the arm that carries them.
unsigned SiegeWeaponAbilities(int arm, char weaponType) {
  if (arm == kArmCavalry && weaponType == 'H') return kAbilityFireAndMove | kAbilityAllRoundFire;
  if (arm != kArmArtillery) return 0;
  switch (weaponType) {
    case 'Q': return kAbilityNoFireAtEmptyHex;
    case 'N': return kAbilityNoLine | kAbilityNoFireAtOccupiedHex;
    case 'P': return kAbilityNoLine;
    case 'U': return kAbilityFireAndMove;
    default: return 0;
  }
}


}  // namespace

bool UnitItem::Read(OobReader& reader) {
  const int tagLine = reader.Line();
  std::istream& in = reader.Stream();
  if (!(in >> strength_ >> rating_)) return ReadNameAfterFields(reader, tagLine, "unit line");
  // INT_MIN has no positive counterpart in an int, so negating it below would overflow.
  if (rating_ == INT_MIN) return reader.Fail(tagLine, "the unit's rating is out of range");
  // A file rating of -4 becomes 4 with the bonus set, and Write turns it back into -4.
  ratingBonus_ = rating_ < 0;
  if (ratingBonus_) rating_ = -rating_;

  CharString letter;
  if (!reader.ReadToken(letter)) return reader.Fail(tagLine, "the unit line ends before its type letter");
  const UnitType* type = FindUnitType(letter);
  if (!type) return reader.Fail(reader.Line(), "unknown unit type letter " + Quoted(letter));
  type_ = type;

  reader.ReadWeaponId(weaponId_);
  ReadUnsignedField(in >> picture_ >> iconIndex_ >> armour_ >> melee_ >> movement_ >> victoryPoints_, fileAbilities_);
  weapon_ = reader.FindWeapon(weaponId_);
  if (!ReadNameAfterFields(reader, tagLine, "unit line")) return false;
  abilities_ = AdjustedAbilities(fileAbilities_);
  return true;
}

unsigned UnitItem::AdjustedAbilities(unsigned fileMask) const {
  if (IsSiegeTitle()) return weapon_ ? fileMask | SiegeWeaponAbilities(Arm(), weapon_->type) : fileMask;
  // The exclusive or turns the bit over: infantry whose file mask has it loses it, and infantry
  // without it gains it.
  if (InvertsInfantryBlock(engineVariant) && Arm() == kArmInfantry) return fileMask ^ kAbilityCanBlock;
  return fileMask;
}

void UnitItem::Write(std::ostream& out, int depth) const {
  WriteLead(out, depth);
  out << ' ' << strength_ << ' ' << (ratingBonus_ ? -rating_ : rating_) << ' ' << type_->letter << ' ' << weaponId_
      << ' ' << picture_ << ' ' << iconIndex_ << ' ' << armour_ << ' ' << melee_ << ' ' << movement_ << ' '
      << victoryPoints_ << ' ' << fileAbilities_;
  WriteName(out);
}
