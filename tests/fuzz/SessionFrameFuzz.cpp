// Any bytes from another computer, cut into reads of any size, come out as whole frames whose
// fields read or fail cleanly, or as a refused stream, never a crash; the frames handed out
// are exactly the ones the bytes hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "kvb/src/remote/net/FrameDecoder.h"
#include "kvb/src/remote/net/PayloadReader.h"
#include "kvb/src/remote/net/SessionFrame.h"
#include "kvb/src/remote/net/SessionIdentity.h"

namespace {

// A small cap, so that frames above it are met often.
constexpr std::size_t kFuzzFrameCap = 4096;

// Reads the payload as a list of players (a welcome's shape) until a field fails.
void ReadFields(const std::string& payload) {
  PayloadReader reader(payload);
  while (reader.Number() && reader.String(kMaxPlayerNameBytes) && reader.String(kMaxAddressBytes)) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte sets the size of the reads the rest comes in.
  const std::size_t piece = 1 + data[0] % 64;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  FrameDecoder decoder(kFuzzFrameCap);
  std::string decoded;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    decoder.Append(bytes.substr(at, piece));
    while (std::optional<SessionFrame> frame = decoder.Next()) {
      if (frame->payload.size() >= kFuzzFrameCap) std::abort();
      decoded += EncodeFrame(frame->kind, frame->payload);
      ReadFields(frame->payload);
    }
  }
  if (bytes.substr(0, decoded.size()) != decoded) std::abort();
  return 0;
}
