/*
 * Defines the one shared pause flag, clear at program start.
 */
#include "common/addons/AutoScrollPause.h"

bool _pause_auto_scrollX = false;
