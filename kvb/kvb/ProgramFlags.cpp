/*
 * Sets the starting values; -1 means no result because 0 is a victory level.
 */
#include "kvb/kvb/ProgramFlags.h"

int FinalVictoryLevel = -1;
int CampaignMailState = 0;
bool FullScreenMap = false;
bool ContinuousMode = false;
bool VerboseReports = false;
bool OpenGettingStarted = false;
