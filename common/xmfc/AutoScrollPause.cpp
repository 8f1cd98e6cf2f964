/*
 * Defines a program-wide flag that starts out false.
 */
#include "common/xmfc/AutoScrollPause.h"

bool _pause_auto_scrollX = false;
