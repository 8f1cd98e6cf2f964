#include "kvb/src/remote/net/SessionTls.h"

#include <cstring>
#include <string>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>

#include "kvb/src/remote/net/SessionIdentity.h"

namespace {

// The identity both ends name; the key, not the identity, proves the password.
constexpr char kPskIdentity[] = "ferrowen-session";
// Fixed and public: the salt only keeps this game's keys apart from other uses of a password.
constexpr char kKeySalt[] = "Ferrowen Book I network session key";
constexpr int kKeyIterations = 100000;
// PSK cipher suites for TLS 1.2; TLS 1.3 uses its own suites with the same key.
constexpr char kPskCiphers[] = "PSK-AES256-GCM-SHA384:PSK-AES128-GCM-SHA256:PSK-CHACHA20-POLY1305";

// Where a context keeps its key: a slot of its own, since Asio keeps its verify callback in
// the context's application data.
int KeySlot() {
  static const int slot = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
  return slot;
}

const SessionTls::Key* KeyOf(SSL* ssl) {
  return static_cast<const SessionTls::Key*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), KeySlot()));
}

unsigned CopyKey(SSL* ssl, unsigned char* psk, unsigned maxLength) {
  const SessionTls::Key* key = KeyOf(ssl);
  if (key == nullptr || maxLength < key->size()) return 0;
  std::memcpy(psk, key->data(), key->size());
  return static_cast<unsigned>(key->size());
}

unsigned ClientKey(SSL* ssl, const char* /*hint*/, char* identity, unsigned maxIdentityLength, unsigned char* psk,
                   unsigned maxPskLength) {
  if (maxIdentityLength < sizeof kPskIdentity) return 0;
  std::memcpy(identity, kPskIdentity, sizeof kPskIdentity);
  return CopyKey(ssl, psk, maxPskLength);
}

unsigned ServerKey(SSL* ssl, const char* identity, unsigned char* psk, unsigned maxPskLength) {
  if (identity == nullptr || std::strcmp(identity, kPskIdentity) != 0) return 0;
  return CopyKey(ssl, psk, maxPskLength);
}

}  // namespace

SessionTls::SessionTls(std::string_view password) : secure_(!password.empty()), context_(asio::ssl::context::tls) {
  if (!secure_) return;
  key_ = DeriveKey(password);
  SSL_CTX* context = context_.native_handle();
  SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
  SSL_CTX_set_cipher_list(context, kPskCiphers);
  SSL_CTX_set_ex_data(context, KeySlot(), &key_);
  SSL_CTX_set_psk_client_callback(context, ClientKey);
  SSL_CTX_set_psk_server_callback(context, ServerKey);
}

SessionTls::~SessionTls() { OPENSSL_cleanse(key_.data(), key_.size()); }

SessionTls::Key SessionTls::DeriveKey(std::string_view password) {
  const std::string salt = std::string(kKeySalt) + " " + std::string(kSessionGameId);
  Key key{};
  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                    reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), kKeyIterations,
                    EVP_sha256(), static_cast<int>(key.size()), key.data());
  return key;
}
