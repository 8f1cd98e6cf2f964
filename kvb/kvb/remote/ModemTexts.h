#pragma once

// The Modes menu's refusals and the remote-play layer's messages and captions, named by
// the layer and the tests alike; those the headless turn flow shares are in RemoteTexts.h.
namespace modem_text {
inline constexpr const char* kNoModeInCampaign = "Special mode cannot be invoked during campaign battle";
inline constexpr const char* kNoModeInReplay = "Special mode cannot be invoked during replay";
inline constexpr const char* kToggleOffBeforeRecord = "Must toggle special modes off before starting Record";
inline constexpr const char* kModemStateCaption = "Modem State Error";
inline constexpr const char* kErrorClosingReplay = "Error closing replay file";
inline constexpr const char* kResyncNeedsModem = "Resync only applies when using modem";
inline constexpr const char* kResyncNeedsControl = "Resync can only be performed under local control";
inline constexpr const char* kNoRestartInMode = "Restart cannot be used when special mode is on";
inline constexpr const char* kNoReplayOpen = "No replay file is currently open";
inline constexpr const char* kBidOnlyInPbem = "Termination bid may only be placed during PBEM or Campaign Game";
inline constexpr const char* kRespondOnlyInPbem = "Bids may only be responded to during PBEM";
inline constexpr const char* kNoBidToRespondTo = "There is no bid from your opponent to respond to";
inline constexpr const char* kKeysOnlyForCallers = "Encryption keys are only used with modem callers";
inline constexpr const char* kCommDialogNeedsModem = "Comm dialog only available when modem is being used";
inline constexpr const char* kTimerNeedsNetwork = "Timer can only be established under network play";
inline constexpr const char* kMultiDialogNeedsNetwork = "Multi-Player dialog only available under network play";
inline constexpr const char* kActionNotSent = "A game action was not recorded or sent: ";
inline constexpr const char* kSaveDisabledCaption = "PBEM File No Save";
inline constexpr const char* kExitWithoutSaving = "OK to exit without saving?";
inline constexpr const char* kEndOfPbemLocalControl = "End of Play-By-E-Mail local control";
inline constexpr const char* kPbemModeCaption = "Play by E-Mail";
inline constexpr const char* kHotSeatNotHandedOver =
    "The battle was not saved, so the turn has not passed to the other player: save it to hand the turn over";

// Network play.
inline constexpr const char* kSessionName = "Ferrowen Book I";
inline constexpr const char* kDirectPlayErrorCaption = "Direct Play Error";
inline constexpr const char* kErrorInitializing = "Error initializing Direct Play";
inline constexpr const char* kErrorAsHost = "Error establishing system as host";
inline constexpr const char* kErrorAsCaller = "Error establishing system as caller";
// The caption of a refused message from another player.
inline constexpr const char* kRefusedCaption = "Remote Message Refused";
// Shown while a caller looks for the host and connects.
inline constexpr const char* kLookingForHost = "Looking for the host...";
inline constexpr const char* kNowTheHost = "You are now the host computer";
inline constexpr const char* kPlayerJoined = "Player '%s' has joined the game";
inline constexpr const char* kPlayerLeft = "Player '%s' has left the game";
inline constexpr const char* kSideVacated =
    "No player holds the %s side any more: this computer controls it now. Play it, give it to the computer "
    "(A/I menu), or save the battle and go on later.";
// Added to the notice when the side's units stay hidden here, as other players remain.
inline constexpr const char* kVacatedSideHidden =
    "\nIts units are hidden here under fog of war while other players remain: give it to the computer (A/I menu).";
inline constexpr const char* kOnlyHostSetsTimer = "Only the modem host can establish timer";
inline constexpr const char* kNewKeyReceived = "New encryption key has been received";
// Above the network key's field: what the key does, and what Cancel does.
inline constexpr const char* kNetworkKeyPurpose =
    "The battles saved in this network game are enciphered with this key and read back only with it.\n"
    "A host started on a battle waits for this key before it sends the game.\n"
    "Cancel sends no key; Modes \"New Encryption Key\" sends one later.";
// The host's status line while its start-up battle waits for the caller's key.
inline constexpr const char* kWaitingForCallersKey = "Waiting for the caller's encryption key before sending the game";
inline constexpr const char* kModemMessageCaption = "Modem Message";

inline constexpr const char* kErrorOpeningReplay = "Error opening replay file";
inline constexpr const char* kEndOfReplay = "End of Battle Replay";
inline constexpr const char* kNoReplayInSpecialMode = "Cannot replay while using Special modes";
inline constexpr const char* kErrorSavingRecord = "Error saving replay file";
}  // namespace modem_text
