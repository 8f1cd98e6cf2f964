#pragma once

#include <array>
#include <string_view>

#include <asio/ssl/context.hpp>

// The TLS set-up of a session with a password: TLS 1.2 or 1.3 with a pre-shared key that
// PBKDF2-HMAC-SHA256 derives from the password, a fixed salt and the game's identity, so
// every computer that knows the password holds the same key and nothing of the password
// itself goes over the wire. Without a password the session runs over plain TCP and the
// context is not used for handshakes.
class SessionTls {
public:
  explicit SessionTls(std::string_view password);
  SessionTls(const SessionTls&) = delete;
  SessionTls& operator=(const SessionTls&) = delete;
  ~SessionTls();

  bool Secure() const { return secure_; }
  asio::ssl::context& Context() { return context_; }

  // The key a password gives (exposed for the tests of the derivation).
  using Key = std::array<unsigned char, 32>;
  static Key DeriveKey(std::string_view password);

private:
  bool secure_;
  Key key_{};
  asio::ssl::context context_;
};
