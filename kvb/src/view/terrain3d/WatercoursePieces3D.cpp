#include "kvb/src/view/terrain3d/WatercoursePieces3D.h"

#include <array>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/geometry/Geometry.h"
#include "kvb/src/view/terrain3d/NeighbourHex.h"

namespace {

using D = HexDirection;

// One hex and its neighbours as the choosers see them.
class WatercourseHex {
public:
  WatercourseHex(const HexGrid& map, int x, int y, HexsideFeature feature, HexsideFeature companion)
      : map_(map), self_{x, y}, feature_(feature), companion_(companion) {}

  bool Holds(D side) const { return map_.HexsideFeatures(self_.x, self_.y, feature_).Contains(side); }
  // The neighbour on a side; x is -1 when it lies off the map.
  HexCoor Neighbour(D side) const { return NeighbourHex(map_, side, self_.x, self_.y); }
  static bool Exists(HexCoor hex) { return IsOnMap(hex); }
  int Elevation(HexCoor hex) const { return map_.ElevationLevel(hex.x, hex.y); }
  bool Higher(HexCoor hex) const { return Exists(hex) && Elevation(hex) > Elevation(self_); }
  bool Lower(HexCoor hex) const { return Exists(hex) && Elevation(hex) < Elevation(self_); }
  bool IsWater(HexCoor hex) const { return map_.IsWater(hex.x, hex.y); }
  bool IsLand(HexCoor hex) const { return Exists(hex) && !IsWater(hex); }
  bool AbsentOrWater(HexCoor hex) const { return !Exists(hex) || IsWater(hex); }
  // The hex carries the watercourse on to the side (either feature will do).
  bool Continues(HexCoor hex, D side) const {
    return Exists(hex) && (map_.HexsideFeatures(hex.x, hex.y, feature_).Contains(side) ||
                           map_.HexsideFeatures(hex.x, hex.y, companion_).Contains(side));
  }
  HexCoor Self() const { return self_; }

private:
  const HexGrid& map_;
  HexCoor self_;
  HexsideFeature feature_;
  HexsideFeature companion_;
};

// The pieces of one choice; -1 for none in that pass.
struct PassPieces {
  int pass0;
  int pass1;
};
constexpr PassPieces Both(int piece) { return {piece, piece}; }
constexpr PassPieces None() { return {-1, -1}; }

// The corner where an upper slanted side meets the Up side. The Up-Right corner and the
// Up-Left one mirror each other: `side` is the slanted side, `across` the neighbour's side
// that continues toward this hex's corner, `away` that neighbour's other lower side, and
// `down` the Up neighbour's side below the corner. Pieces are given in this order:
// the slanted side continued by a higher or a level neighbour, or alone; the slanted side
// behind the corner (level, land above, open above); the Up side over the slope, behind
// it, before land above, and where nothing carries it on (before and after the slopes).
struct CornerPieces {
  D side, across, away, down;
  int joinedHigher, joinedLevel, alone;
  int behindLevel, behindLand, behindOpen;
  int upOver, upBehind, upLand, upOpenBefore, upOpenAfter;
};

PassPieces Corner(const WatercourseHex& hex, const CornerPieces& c) {
  const HexCoor side = hex.Neighbour(c.side);
  const HexCoor up = hex.Neighbour(D::Up);
  const bool sideNotLower = !hex.Lower(side);
  const bool upNotLower = !hex.Lower(up);
  const auto exists = WatercourseHex::Exists;
  if (hex.Holds(c.side) && sideNotLower && hex.Continues(hex.Self(), D::Up) && upNotLower) {
    if (hex.Continues(side, c.across)) return Both(hex.Higher(side) ? c.joinedHigher : c.joinedLevel);
    return Both(c.alone);
  }
  if (hex.Holds(c.side) && sideNotLower) {
    if (hex.Higher(side)) {
      if (exists(up) && hex.Continues(side, c.across) && hex.Elevation(up) >= hex.Elevation(side)) return Both(c.behindLevel);
      if (hex.IsLand(up) && !hex.Continues(up, c.down) && !hex.Continues(up, D::Down)) return Both(c.behindLand);
      return Both(c.behindOpen);
    }
    if (exists(side) && exists(up) && hex.Continues(side, c.across) && hex.Elevation(up) < hex.Elevation(side)) {
      return Both(c.behindOpen);
    }
    if (hex.Continues(hex.Self(), D::Up) || hex.AbsentOrWater(up)) return Both(c.behindOpen);
    if (hex.AbsentOrWater(side) || hex.Continues(side, c.across)) return Both(c.behindLevel);
    return Both(c.behindLand);
  }
  if (hex.Holds(D::Up) && upNotLower) {
    if (hex.Higher(side)) {
      if (hex.Continues(side, c.across) && exists(up) && hex.Elevation(up) >= hex.Elevation(side)) {
        return {c.upBehind, c.upOver};
      }
      if (hex.IsLand(up) && !hex.Continues(up, c.down)) return Both(c.upLand);
      return {c.upOpenBefore, c.upOpenAfter};
    }
    if (hex.AbsentOrWater(side) || hex.Continues(side, c.across) || hex.Continues(side, c.away)) return {-1, c.upOver};
    return Both(c.upLand);
  }
  return None();
}

constexpr CornerPieces kUpRightCorner{D::UpRight, D::UpLeft, D::DownLeft, D::DownRight, 10, 6, 3, 4, 1, 9, 5, 8, 0, 8, -1};
// The mirror image; its pieces all lie over the slopes, so it draws in pass 1 only.
constexpr CornerPieces kUpLeftCorner{D::UpLeft, D::UpRight, D::DownRight, D::DownLeft, 23, 19, 16, 17, 14, 22, 18, -1, 13, -1, 21};

// The Up-Left side: piece 2, or 11 over the slopes where nothing on land carries it on below.
PassPieces UpLeftSide(const WatercourseHex& hex) {
  if (!hex.Holds(D::UpLeft) || hex.Lower(hex.Neighbour(D::UpLeft))) return None();
  const HexCoor below = hex.Neighbour(D::DownLeft);
  if (hex.AbsentOrWater(below) || hex.Continues(below, D::Up) || hex.Continues(below, D::UpRight)) return {-1, 11};
  return Both(2);
}

// A lower side this hex draws: its neighbour is higher or off the map, and the Down neighbour
// is not higher.
bool DrawsLowerSide(const WatercourseHex& hex, D side) {
  const HexCoor neighbour = hex.Neighbour(side);
  return hex.Holds(side) && (!WatercourseHex::Exists(neighbour) || hex.Higher(neighbour)) &&
         !hex.Higher(hex.Neighbour(D::Down));
}

// The land hex below does not carry the watercourse on from this side.
bool LandBelowEndsIt(const WatercourseHex& hex, HexCoor below) {
  return hex.IsLand(below) && !hex.Continues(below, D::Up) && !hex.Continues(below, D::UpLeft);
}

PassPieces DownRightSide(const WatercourseHex& hex) {
  if (!DrawsLowerSide(hex, D::DownRight)) return None();
  const HexCoor down = hex.Neighbour(D::Down);
  if (hex.AbsentOrWater(down) || hex.Continues(down, D::Up) || hex.Continues(down, D::UpRight)) return {-1, 12};
  return Both(7);
}

PassPieces UpRightSide(const WatercourseHex& hex) {
  if (!hex.Holds(D::UpRight) || hex.Lower(hex.Neighbour(D::UpRight))) return None();
  return Both(LandBelowEndsIt(hex, hex.Neighbour(D::DownRight)) ? 15 : 24);
}

PassPieces DownLeftSide(const WatercourseHex& hex) {
  if (!DrawsLowerSide(hex, D::DownLeft)) return None();
  return {LandBelowEndsIt(hex, hex.Neighbour(D::Down)) ? 20 : 25, -1};
}

PassPieces PassOne(PassPieces pieces) { return {-1, pieces.pass1}; }

}  // namespace

std::vector<int> WatercoursePieces3D(const HexGrid& map, int x, int y, HexsideFeature feature,
                                     HexsideFeature companion, int pass) {
  const WatercourseHex hex(map, x, y, feature, companion);
  const std::array<PassPieces, 6> choices{Corner(hex, kUpRightCorner),    UpLeftSide(hex), DownRightSide(hex),
                                          UpRightSide(hex),               DownLeftSide(hex),
                                          PassOne(Corner(hex, kUpLeftCorner))};
  std::vector<int> pieces;
  for (const PassPieces& choice : choices) {
    const int piece = pass == 0 ? choice.pass0 : choice.pass1;
    if (piece >= 0) pieces.push_back(piece);
  }
  return pieces;
}

MapPoint WatercoursePieceOffset(int piece) {
  static constexpr std::array<MapPoint, 26> kAnchors{{{75, 0},    {189, 0},   {189, 6},   {75, 34},   {199, 36},
                                                      {252, 33},  {75, 69},   {189, 120}, {252, 69},  {99, 103},
                                                      {163, 102}, {180, 118}, {99, 186},  {120, 138}, {198, 139},
                                                      {121, 187}, {106, 172}, {196, 172}, {27, 207},  {106, 204},
                                                      {210, 253}, {39, 241},  {106, 241}, {196, 241}, {121, 292},
                                                      {121, 322}}};
  if (piece < 0 || piece >= static_cast<int>(kAnchors.size())) return {};
  const MapPoint anchor = kAnchors[piece];
  return {anchor.x - piece % 3 * 90 - 45, anchor.y - piece / 3 * 34 - 17};
}

MapPoint WatercoursePieceCell(int piece) {
  const int tile = HexsideTile(piece);
  return {tile % 3 * kWatercoursePieceWidth, tile / 3 * kWatercoursePieceHeight};
}
