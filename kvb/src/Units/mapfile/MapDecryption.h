#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/Crypto.h"

// The password, salt and initialisation vector of the encrypted blocks of map files.
struct MapCipherSecrets {
  std::string password;
  std::vector<std::uint8_t> salt;
  std::vector<std::uint8_t> iv;
};

// The secrets from the settings (section "MapFiles": "password", and "salt" and "iv" as
// hexadecimal text), each falling back to the built-in value. They only obscure the maps'
// content from casual reading: anyone with the program has them, so this is no protection.
MapCipherSecrets ReadMapCipherSecrets();

// Derives a 32-byte key from the password and salt (PBKDF2-HMAC-SHA256, 20,000 rounds)
// and decrypts with AES-256-CBC and PKCS#7 padding. Ok with the plain bytes, or the first
// failing status with plain empty. The key is wiped before returning, whatever the outcome.
CryptoStatus DecryptWithPassword(std::string_view password, std::span<const std::uint8_t> salt,
                                 std::span<const std::uint8_t> iv, std::span<const std::uint8_t> encrypted,
                                 std::vector<std::uint8_t>& plain);
