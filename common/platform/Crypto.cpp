/*
 * Wraps OpenSSL's key derivation, AES decryption, random bytes, comparison and wiping, turning its
 * return codes into CryptoStatus. A password becomes a 32-byte key through DeriveKeyPbkdf2, which
 * AesCbcDecrypt then takes together with the initialisation vector. The functions share no state
 * of their own.
 */
#include "common/platform/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

constexpr std::size_t kAes256KeyLength = 32;
constexpr std::size_t kAesBlockLength = 16;

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// OpenSSL receives the key and vector as bare pointers and reads 32 and 16 bytes from them, so the
// lengths must be checked first. Padding adds at least one byte, so even an empty text encrypts to
// one block.
CryptoStatus CheckDecryptionInput(std::span<const std::uint8_t> key, std::span<const std::uint8_t> encrypted,
                                  std::span<const std::uint8_t> iv) {
  if (key.size() != kAes256KeyLength) return CryptoStatus::BadKeyLength;
  if (iv.size() != kAesBlockLength) return CryptoStatus::BadIvLength;
  if (encrypted.empty() || encrypted.size() % kAesBlockLength != 0) return CryptoStatus::BadCipherTextLength;
  return CryptoStatus::Ok;
}

}  // namespace

const char* CryptoStatusText(CryptoStatus status) {
  switch (status) {
    case CryptoStatus::Ok: return "success";
    case CryptoStatus::BadKeyLength: return "the key is not 32 bytes long";
    case CryptoStatus::BadIvLength: return "the initialisation vector is not 16 bytes long";
    case CryptoStatus::BadCipherTextLength: return "the encrypted data is not a whole number of blocks";
    case CryptoStatus::KeyDerivationFailed: return "the key could not be derived";
    case CryptoStatus::DecryptionFailed: return "the data could not be decrypted";
    case CryptoStatus::BadPadding: return "wrong password or damaged data (bad padding)";
    case CryptoStatus::NoRandomBytes: return "the random generator failed";
  }
  // Reached only by a value outside the enumeration; the switch has no default, so compilers can
  // warn about a missing case.
  return "unknown failure";
}

CryptoStatus DeriveKeyPbkdf2(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                             std::span<std::uint8_t> key) {
  // The size of the key span decides how many bytes are derived.
  const int derived = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                                        static_cast<int>(salt.size()), iterations, EVP_sha256(),
                                        static_cast<int>(key.size()), key.data());
  return derived == 1 ? CryptoStatus::Ok : CryptoStatus::KeyDerivationFailed;
}

CryptoStatus AesCbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> encrypted,
                           std::span<const std::uint8_t> iv, std::vector<std::uint8_t>& plain) {
  // Cleared before any check, so every failure return leaves it empty; encrypted must therefore
  // not view this vector.
  plain.clear();
  if (const CryptoStatus input = CheckDecryptionInput(key, encrypted, iv); input != CryptoStatus::Ok) return input;
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1) {
    return CryptoStatus::DecryptionFailed;
  }
  // The update may need up to one block more than its input. For 32 encrypted bytes the buffer has
  // 48: the update writes 16 and holds back the last block, and with 6 bytes of padding the final
  // call adds 10, giving 26.
  std::vector<std::uint8_t> output(encrypted.size() + kAesBlockLength);
  int length = 0;
  if (EVP_DecryptUpdate(context.get(), output.data(), &length, encrypted.data(), static_cast<int>(encrypted.size())) !=
      1) {
    CleanseBytes(output);
    return CryptoStatus::DecryptionFailed;
  }
  int finalLength = 0;
  // Padding is checked only here, after earlier blocks are already decrypted, so the buffer is
  // wiped before returning.
  if (EVP_DecryptFinal_ex(context.get(), output.data() + length, &finalLength) != 1) {
    CleanseBytes(output);
    return CryptoStatus::BadPadding;
  }
  output.resize(static_cast<std::size_t>(length + finalLength));
  plain = std::move(output);
  return CryptoStatus::Ok;
}

CryptoStatus RandomBytes(std::span<std::uint8_t> bytes) {
  // RAND_bytes reports failure as 0 or -1, so only 1 counts as success.
  return RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1 ? CryptoStatus::Ok : CryptoStatus::NoRandomBytes;
}

bool EqualInConstantTime(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  // Sizes are compared first because CRYPTO_memcmp takes one length for both.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

void CleanseBytes(std::span<std::uint8_t> bytes) {
  OPENSSL_cleanse(bytes.data(), bytes.size());
}
