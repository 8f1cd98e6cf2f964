/*
 * Gives each kind of audio failure its message text and log id, both passed to the SLException
 * base. Unreadable files, missing files and exhausted memory have ids of their own; the other
 * kinds share kLogIdSoundEngine, so only their type and text tell them apart.
 */
#include "common/xdx/SLException.h"

#include "common/addons/Logging.h"

SLFileCantReadException::SLFileCantReadException(const std::string& fileName)
    : SLException("Can't read file: " + fileName, kLogIdSoundFileUnreadable) {}

SLFileNotFoundException::SLFileNotFoundException(const std::string& fileName)
    : SLException("File not found: " + fileName, kLogIdFileNotFound) {}

SLNoAudioException::SLNoAudioException()
    : SLException("Can't initialize the audio engine -- sounds will not be played.", kLogIdSoundEngine) {}

SLNoDriverException::SLNoDriverException()
    : SLException("Can't find a driver for the audio engine!", kLogIdSoundEngine) {}

SLNoWindowException::SLNoWindowException()
    : SLException("Can't attach audio engine to the application window!", kLogIdSoundEngine) {}

SLOutOfMemoryException::SLOutOfMemoryException() : SLException("Out of memory!", kLogIdOutOfMemory) {}

SLThreadException::SLThreadException()
    : SLException("Can't create audio engine management thread -- sounds will not play!", kLogIdSoundEngine) {}

SLUnknownException::SLUnknownException() : SLException("Unknown error!", kLogIdSoundEngine) {}

// Puts both numbers in the text: bus 9 with a count of 4 reads "Sound bus 9 out of range: there
// are 4 buses".
SLBusRangeException::SLBusRangeException(int bus, int busCount)
    : SLException("Sound bus " + std::to_string(bus) + " out of range: there are " + std::to_string(busCount) +
                      " buses",
                  kLogIdSoundEngine) {}
