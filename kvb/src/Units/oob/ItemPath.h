#pragma once

#include <deque>
#include <iosfwd>

#include "common/addons/CharString.h"
#include "common/addons/LinkedList.h"

class Item;

// Item paths name an order-of-battle item by the 1-based positions of the steps
// from the top of the tree down to it, joined by "." ("1.3.2"); "0" names no item.
// Saved battles, game-action messages and the computer opponent refer to items so.

// Reads the next position of a path and takes that entry of the list; when a "."
// follows, the entry goes on down with the rest. The path must be read whole: null for
// a missing or unknown position, a path that goes on below an item that holds nothing,
// or anything else after it.
Item* FollowPath(const LinkedList<Item*>& items, std::istream& path);

// True when the target is one of the items or below one; the position of that
// item is then pushed on the front of the path.
bool FindPathInList(const LinkedList<Item*>& items, const Item* target, std::deque<int>& path);

// The positions joined by "."; "0" for none.
CharString PathText(const std::deque<int>& path);
