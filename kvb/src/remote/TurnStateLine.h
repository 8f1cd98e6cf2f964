#pragma once

#include <optional>
#include <string>
#include <string_view>

// The state line of a turn file, told from the side of the player who opens the file next:
// "<hand-over> <side> <opponent's bid> <own bid>", four decimal integers separated by single
// blanks. The two bids may be missing and then count as none.
struct TurnStateLine {
  static constexpr int kNoBid = -1;
  static constexpr int kHighestBid = 4;  // a bid is a victory level, 0 to 4

  bool handOver = false;  // the turn passed to the other side (the file holds its replay)
  int side = 0;           // the side that opens the file next
  int opponentBid = kNoBid;
  int ownBid = kNoBid;

  // The line a writer whose side is localSide writes: a hand-over passes the file to the
  // other side, which gets the writer's bid as its opponent's; otherwise the writer opens it
  // again with the bids as they stand.
  static TurnStateLine ForWriter(bool handOver, int localSide, int ownBid, int opponentBid);

  std::string Text() const;

  // The line as a reader takes it, or nullopt with the reason: anything but two to four
  // integers separated by blanks, a hand-over flag or side other than 0 or 1, or a bid outside
  // -1 to 4.
  static std::optional<TurnStateLine> Parse(std::string_view text, std::string& why);

  bool operator==(const TurnStateLine&) const = default;
};
