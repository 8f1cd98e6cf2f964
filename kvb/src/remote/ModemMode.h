#pragma once

// How this computer plays with the others: alone, a network session as its host or as a
// caller, play by e-mail, recording a battle, or two players taking turns at one computer.
enum class ModemMode : int { None = 0, NetworkHost = 1, NetworkCaller = 2, PlayByEmail = 3, Record = 4, HotSeat = 5 };
