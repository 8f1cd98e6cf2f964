#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A side's e-mail key as turn files keep it: never the key itself, but a salted, slow hash,
// so that the opponent who holds the file cannot read the key back. Written as
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" (PBKDF2 with HMAC-SHA256).
class SideKeyHash {
public:
  // The rounds every new hash takes.
  static constexpr int kIterations = 100000;
  // The most rounds a hash read from a file may ask for: a larger count would stall the
  // program while a key is checked.
  static constexpr int kMaxIterations = 10 * kIterations;
  static constexpr std::size_t kSaltLength = 16;
  static constexpr std::size_t kHashLength = 32;

  // A new hash of the key with a fresh random salt; nullopt when no random salt could be
  // drawn.
  static std::optional<SideKeyHash> Make(std::string_view key);
  // The hash a text written by Text() holds; nullopt for any other text.
  static std::optional<SideKeyHash> Parse(std::string_view text);

  std::string Text() const;
  // Whether the key is the one hashed; the comparison takes the same time wherever the
  // hashes differ.
  bool Matches(std::string_view key) const;

private:
  SideKeyHash(int iterations, std::vector<std::uint8_t> salt, std::vector<std::uint8_t> hash);

  int iterations_;
  std::vector<std::uint8_t> salt_;
  std::vector<std::uint8_t> hash_;
};
