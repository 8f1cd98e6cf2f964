// Any bytes read as an action log end, record by record, as messages applied, refused with a
// reason or ignored, never a crash; a refused message leaves the game as it was. The records
// are dispatched as they come from a log (the sender checks pass them) to the host of a
// network session, which takes every opcode, over the small demo scenario opened once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "kvb/src/remote/ActionDispatcher.h"
#include "kvb/src/remote/ActionLog.h"
#include "kvb/src/remote/ActionSender.h"
#include "kvb/src/remote/PlayerRoster.h"
#include "kvb/src/remote/RemoteSession.h"
#include "kvb/src/remote/RemoteView.h"
#include "tests/fuzz/DemoGame.h"
#include "tests/fuzz/FuzzProcess.h"

namespace {

// The longest record a fuzzed log may hold: a whole battle of the demo fits many times over.
constexpr std::size_t kMaxFuzzedRecord = 1 << 20;

// Dispatches one record; false once the game may differ from the demo as opened.
bool Dispatch(ActionDispatcher& dispatcher, DemoGame& open, const std::string& record, bool fresh) {
  const DispatchResult result = dispatcher.DispatchActionMessage(record, MessageOrigin::Log());
  switch (result.status) {
    case DispatchStatus::Applied: return false;
    case DispatchStatus::Refused:
      if (result.reason.empty() || (fresh && !open.Unchanged())) std::abort();
      return fresh;
    case DispatchStatus::Ignored: return fresh;
  }
  return fresh;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  PrepareFuzzProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static DemoGame open;
  RemoteSession session;
  session.mode = ModemMode::NetworkHost;
  session.sameSide = true;
  PlayerRoster players;
  RemoteView view;
  ActionSender sender(session);
  ActionDispatcher dispatcher({open.Game(), session, players, view, sender});

  std::istringstream log(std::string(reinterpret_cast<const char*>(data), size));
  std::string record;
  bool fresh = true;
  LogRecordRead read;
  while ((read = ReadLogRecord(log, record, kMaxFuzzedRecord)) == LogRecordRead::Record) {
    fresh = Dispatch(dispatcher, open, record, fresh);
  }
  if (!record.empty()) std::abort();  // only a whole record is handed on
  if (!fresh) open.Reopen();
  return 0;
}
