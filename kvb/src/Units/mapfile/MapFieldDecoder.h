#pragma once

#include <string_view>

class RotorMachine;

// The program's one map-field scrambler: two rotors, identity wiring until a map wires it.
RotorMachine& MapFieldScrambler();

// Wires the scrambler for a map: a RandomSC seeded with width + height + the sum of the
// key text's characters (each a signed byte), counted modulo 2^32.
void WireMapDecoder(std::string_view keyText, int width, int height);
