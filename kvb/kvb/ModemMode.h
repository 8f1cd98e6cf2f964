#pragma once

// The special modes of remote play.
enum class ModemMode : int { None = 0, NetworkHost = 1, NetworkCaller = 2, PlayByEmail = 3, Record = 4, HotSeat = 5 };
