/*
 * Turns a message into a typed action by matching its first letter against a table built at
 * compile time from the alternatives of DecodedAction. A type added to the variant gets its row by
 * itself, as long as ActionOpcodeFor gives its opcode. The fields after the letter go through one
 * MessageReader, whose state after decoding decides between an action and an error.
 */
#include "kvb/src/remote/ActionDecoder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <variant>

#include "kvb/src/remote/ActionOpcode.h"
#include "kvb/src/remote/DecodedActionOpcode.h"
#include "kvb/src/remote/MessageFields.h"

namespace {

using DecodeFunction = DecodedAction (*)(MessageReader& fields, const Control& game);

struct DecoderRow {
  ActionOpcode opcode;
  DecodeFunction decode;
};

template <std::size_t index>
DecodedAction DecodeAlternative(MessageReader& fields, const Control& game) {
  using Action = std::variant_alternative_t<index, DecodedAction>;
  // Building by index picks exactly the alternative this row stands for, with no conversion
  // choosing among the types.
  return DecodedAction(std::in_place_index<index>, Action::Decode(fields, game));
}

template <std::size_t... index>
constexpr std::array<DecoderRow, sizeof...(index)> MakeDecoders(std::index_sequence<index...>) {
  return {DecoderRow{ActionOpcodeFor<std::variant_alternative_t<index, DecodedAction>>::value,
                     &DecodeAlternative<index>}...};
}

// One decoder for each type the variant holds, found by the type's opcode.
constexpr auto kDecoders = MakeDecoders(std::make_index_sequence<std::variant_size_v<DecodedAction>>());

// Compares each pair of rows once. The lookup stops at the first match, so a second row with the
// same opcode would never be reached.
constexpr bool EachOpcodeOnce() {
  for (std::size_t i = 0; i < kDecoders.size(); ++i) {
    for (std::size_t j = i + 1; j < kDecoders.size(); ++j) {
      if (kDecoders[i].opcode == kDecoders[j].opcode) return false;
    }
  }
  return true;
}
static_assert(EachOpcodeOnce(), "two message types stand for one opcode");

constexpr std::string_view kNoOpcode = "no opcode";

}  // namespace

DecodeResult DecodeAction(std::string_view message, const Control& game) {
  const auto opcode = message.empty() ? std::nullopt : OpcodeOf(message.front());
  // An empty opcode matches no row, so an empty message and an unknown letter both end as "no
  // opcode".
  const auto row = std::find_if(kDecoders.begin(), kDecoders.end(),
                                [&](const DecoderRow& r) { return opcode && r.opcode == *opcode; });
  if (row == kDecoders.end()) return {std::nullopt, std::string(kNoOpcode)};
  MessageReader fields(message.substr(1));
  DecodedAction action = row->decode(fields, game);
  // Decode hands back an action even when a field failed; that action is dropped here and the
  // reader's error returned instead.
  if (!fields.ok()) return {std::nullopt, fields.Error()};
  return {std::move(action), {}};
}
