#pragma once

class CharString;

// The key text this title's maps are written with: its binding text, which the program's
// start-up hands to the map reader.
CharString TitleMapKeyText();
