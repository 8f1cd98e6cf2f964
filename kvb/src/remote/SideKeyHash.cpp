/*
 * Makes, stores and checks salted PBKDF2 hashes of a side's key. Make draws a salt and derives a
 * new hash, Text and Parse turn a hash into one line of text and back, and Matches derives again
 * from a candidate key with the stored salt and rounds. The constructor is private, so a new hash
 * comes from Make or Parse, which both hold the salt and the hash to their fixed lengths.
 */
#include "kvb/src/remote/SideKeyHash.h"

#include <charconv>
#include <utility>

#include "common/platform/Crypto.h"
#include "common/platform/HexBytes.h"

namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr char kSeparator = '$';

// The hash of the key under the salt and rounds; empty when it cannot be derived.
std::vector<std::uint8_t> Derive(std::string_view key, std::span<const std::uint8_t> salt, int iterations) {
  std::vector<std::uint8_t> hash(SideKeyHash::kHashLength);
  if (DeriveKeyPbkdf2(key, salt, iterations, hash) != CryptoStatus::Ok) return {};
  return hash;
}

// The text up to the next separator, which is stepped over; nullopt when there is none.
std::optional<std::string_view> NextPart(std::string_view& text) {
  const std::size_t end = text.find(kSeparator);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view part = text.substr(0, end);
  text.remove_prefix(end + 1);
  return part;
}

std::optional<int> ParseIterations(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole part must be a number: from_chars stops at the first other character, so "100x"
  // fails the end check.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < 1 || value > SideKeyHash::kMaxIterations) return std::nullopt;
  return value;
}

}  // namespace

SideKeyHash::SideKeyHash(int iterations, std::vector<std::uint8_t> salt, std::vector<std::uint8_t> hash)
    : iterations_(iterations), salt_(std::move(salt)), hash_(std::move(hash)) {}

std::optional<SideKeyHash> SideKeyHash::Make(std::string_view key) {
  std::vector<std::uint8_t> salt(kSaltLength);
  if (RandomBytes(salt) != CryptoStatus::Ok) return std::nullopt;
  std::vector<std::uint8_t> hash = Derive(key, salt, kIterations);
  if (hash.empty()) return std::nullopt;
  return SideKeyHash(kIterations, std::move(salt), std::move(hash));
}

std::optional<SideKeyHash> SideKeyHash::Parse(std::string_view text) {
  const std::optional<std::string_view> scheme = NextPart(text);
  // A missing separator leaves scheme empty, and an empty optional differs from any value, so that
  // case is refused here too.
  if (scheme != kScheme) return std::nullopt;
  const std::optional<std::string_view> iterationsText = NextPart(text);
  const std::optional<std::string_view> saltText = NextPart(text);
  if (!iterationsText || !saltText) return std::nullopt;
  const std::optional<int> iterations = ParseIterations(*iterationsText);
  std::optional<std::vector<std::uint8_t>> salt = HexToBytes(*saltText);
  // Three parts have been cut off by now, so what is left of the text is the hash.
  std::optional<std::vector<std::uint8_t>> hash = HexToBytes(text);
  if (!iterations || !salt || salt->size() != kSaltLength || !hash || hash->size() != kHashLength) {
    return std::nullopt;
  }
  return SideKeyHash(*iterations, std::move(*salt), std::move(*hash));
}

std::string SideKeyHash::Text() const {
  return std::string(kScheme) + kSeparator + std::to_string(iterations_) + kSeparator + BytesToHex(salt_) + kSeparator +
         BytesToHex(hash_);
}

bool SideKeyHash::Matches(std::string_view key) const {
  std::vector<std::uint8_t> derived = Derive(key, salt_, iterations_);
  // A failed derivation gives an empty vector, which counts as no match.
  const bool equal = !derived.empty() && EqualInConstantTime(derived, hash_);
  // The result is taken before this, since the derived bytes are wiped here.
  CleanseBytes(derived);
  return equal;
}
