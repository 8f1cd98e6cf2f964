#pragma once

// Program-wide values of the main window that code outside the frame reads.

// The finished battle's result as Side A's victory level 0 to 4; -1 while there is none.
extern int FinalVictoryLevel;
// A campaign battle's e-mail state: 0 none, 1 started in play by e-mail, 2 its file written.
extern int CampaignMailState;
// The map fills the client area and the hex information panel is hidden.
extern bool FullScreenMap;
// The frame runs phase after phase without reports or pauses.
extern bool ContinuousMode;
// Combat reports give more detail.
extern bool VerboseReports;
// The command line asked for the getting-started guide.
extern bool OpenGettingStarted;
