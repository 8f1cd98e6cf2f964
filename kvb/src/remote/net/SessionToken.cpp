/*
 * Draws session tokens from OpenSSL's random generator and compares them in constant time.
 */
#include "kvb/src/remote/net/SessionToken.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include "kvb/src/remote/net/SessionIdentity.h"

std::optional<std::string> NewSessionToken() {
  std::string token(kSessionTokenBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(token.data()), static_cast<int>(token.size())) != 1)
    return std::nullopt;
  return token;
}

bool SameSessionToken(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp reads the same count from both, so the lengths are settled first; two empty
  // tokens do not match.
  return a.size() == kSessionTokenBytes && b.size() == a.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}
