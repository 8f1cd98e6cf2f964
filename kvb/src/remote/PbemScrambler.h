#pragma once

#include <string>
#include <string_view>

// The keyed text scrambler of e-mail turn files. Each printable character (32 to 126) is
// shifted by the next key value and wrapped into the printable range; every other byte
// (control characters, DEL, bytes 128 and up) passes unchanged and takes no key value, so
// line ends stay where they were. The key position runs on across every text encoded or
// decoded after SetKey: texts must be descrambled in the order they were scrambled, from
// the same key start. After the last key character one character is shifted by 0 and the
// key starts again. An empty key scrambles nothing.
class PbemScrambler {
public:
  // A key is printable characters only (32 to 126); a key character outside them would push
  // shifted characters out of the printable range, and they would not come back.
  static bool IsUsableKey(std::string_view key);

  // Makes the key current and its position 0. False, changing nothing, for an unusable key.
  [[nodiscard]] bool SetKey(std::string_view key);

  std::string Encode(std::string_view text);
  void Decode(std::string& text);

private:
  // The shift of the key character at the position, which then moves on: its code, 96 for
  // '_', and 0 at the key's end, where the position returns to the start.
  int NextKeyValue();

  std::string key_;
  std::size_t position_ = 0;
};
