/*
 * Stores the settings passed in and traces construction and destruction; the file name and folder
 * are left to their setters.
 */
#include "common/xmfc/XCData.h"

#include "common/addons/Logging.h"

XCData::XCData(long flags, const CharString& filter, const CharString& defaultExtension, bool binary)
    : flags_(flags), filter_(filter), defaultExtension_(defaultExtension), binary_(binary) {
  FWN_TRACE_FUNCTION(TraceDepth::Framework);
}

XCData::~XCData() {
  FWN_TRACE_FUNCTION(TraceDepth::Framework);
}
