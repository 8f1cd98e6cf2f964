#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Control;
class Item;
class PlayerRoster;

// What a failed message reader reports: "field N: reason".
std::string FieldError(int field, std::string_view reason);
// The ids of the side's players in list order.
std::vector<std::uint32_t> PlayerIds(const PlayerRoster& roster, int side);

// Helpers of the remote-play tests.

// The demo battle the remote-play tests decode against, opened once and running as the
// title for the rest of the run; tests that change it put it back.
Control& RemoteTestGame();

// Every organisation of the game's order of battle whose nation belongs to the side.
std::vector<const Item*> OrganisationsOfSide(const Control& game, int side);
