#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The outcome of a key derivation or a decryption; Ok is zero, every failure non-zero.
enum class CryptoStatus : int {
  Ok = 0,
  BadKeyLength = 1,         // the key is not 32 bytes (AES-256)
  BadIvLength = 2,          // the initialisation vector is not one 16-byte block
  BadCipherTextLength = 3,  // the encrypted data is empty or not whole blocks
  KeyDerivationFailed = 4,
  DecryptionFailed = 5,  // the cipher could not run
  BadPadding = 6,        // the last block does not end in valid padding: wrong key or damaged data
  NoRandomBytes = 7,     // the random generator could not deliver
};

const char* CryptoStatusText(CryptoStatus status);

// PBKDF2 with HMAC-SHA256 as the pseudo-random function; fills the whole key.
CryptoStatus DeriveKeyPbkdf2(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                             std::span<std::uint8_t> key);

// AES-256 in CBC mode with PKCS#7 padding. On success plain holds the decrypted bytes;
// on failure it is empty, never partly decrypted data. The initialisation vector is only read.
CryptoStatus AesCbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> encrypted,
                           std::span<const std::uint8_t> iv, std::vector<std::uint8_t>& plain);

// Fills the bytes from the cryptographic random generator (salts, never game draws).
CryptoStatus RandomBytes(std::span<std::uint8_t> bytes);

// Whether the two byte strings are equal, taking the same time whatever bytes differ, so
// that a comparison with a secret tells nothing of where it failed. Strings of different
// lengths are unequal.
bool EqualInConstantTime(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

// Overwrites the bytes with zeros in a way the compiler cannot leave out.
void CleanseBytes(std::span<std::uint8_t> bytes);
