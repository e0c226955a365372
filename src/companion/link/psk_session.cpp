// TLS 1.3 with the pairing key over GnuTLS, on non-blocking sockets whose
// waits also watch the session's closing signal.
#include "companion/link/psk_session.h"

#include <gnutls/gnutls.h>
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace veltrin::mfi {

// Wraps a GnuTLS server session so that its non-blocking calls wait on the socket, a time limit
// and a closing signal together. PskCredentials::make() prepares the pre-shared-key credentials,
// the priorities and a copy of the pairing key, which the sessions share; each PskSession points
// its GnuTLS session at them, and the key lookup finds the key through that pointer during the
// handshake. Handshake, receive and send share one pattern: try the library, and wait for the
// socket when it would block. A session that could not be set up stays null, which the later calls
// check first.
struct PskCredentials::Handles {
  explicit Handles(const PairingKey& pairing) : key(pairing) {}
  ~Handles() {
    if (priority != nullptr) gnutls_priority_deinit(priority);
    if (psk != nullptr) gnutls_psk_free_server_credentials(psk);
  }
  Handles(const Handles&) = delete;
  Handles& operator=(const Handles&) = delete;

  gnutls_psk_server_credentials_t psk = nullptr;
  gnutls_priority_t priority = nullptr;
  PairingKey key;
};

struct PskSession::State {
  ~State() {
    if (session != nullptr) gnutls_deinit(session);
  }
  gnutls_session_t session = nullptr;
};

namespace {

// The longest single wait, so that a deadline far away is still re-read.
constexpr int kWaitSliceMs = 1000;

// The key for the identity the client names; anything but "companion" is
// refused, and the handshake then fails for want of another credential.
int lookup_pairing_key(gnutls_session_t session, const gnutls_datum_t* identity, gnutls_datum_t* key) {
  // The pointer that the PskSession constructor stored with gnutls_session_set_ptr; it is
  // borrowed, and the session's shared credentials own the object.
  const auto* handles = static_cast<const PskCredentials::Handles*>(gnutls_session_get_ptr(session));
  const std::string_view expected(kPskIdentity);
  // The identity arrives as a counted buffer with no terminating zero, so the sizes must match
  // before memcmp reads expected.size() bytes.
  if (handles == nullptr || identity == nullptr || identity->size != expected.size() ||
      std::memcmp(identity->data, expected.data(), expected.size()) != 0) {
    return -1;
  }
  const auto bytes = handles->key.bytes();
  // Must come from gnutls_malloc, because the library takes this buffer over and frees it itself.
  key->data = static_cast<unsigned char*>(gnutls_malloc(bytes.size()));
  if (key->data == nullptr) return -1;
  std::memcpy(key->data, bytes.data(), bytes.size());
  key->size = static_cast<unsigned>(bytes.size());
  return 0;
}

bool retry(int result) { return result == GNUTLS_E_AGAIN || result == GNUTLS_E_INTERRUPTED; }

// Milliseconds to wait, rounded up so that 0 means only that the deadline has passed: 1,500 us
// left gives 2, and 2,500,000 us gives the slice of 1000, after which the caller asks again.
int remaining_ms(int64_t deadline_us, ClockSource& clock) {
  const int64_t left_us = deadline_us - clock.monotonic_us();
  if (left_us <= 0) return 0;
  return static_cast<int>(std::min<int64_t>((left_us + 999) / 1000, kWaitSliceMs));
}

// "TLS1.3, ECDHE-PSK over SECP256R1, AES-128-GCM": what the handshake agreed.
std::string session_description(gnutls_session_t session) {
  // The library's name functions return null for values they do not know, and a std::string must
  // not be built from null.
  auto name_or_unknown = [](const char* name) { return std::string(name != nullptr ? name : "unknown"); };
  return name_or_unknown(gnutls_protocol_get_name(gnutls_protocol_get_version(session))) + ", " +
         name_or_unknown(gnutls_kx_get_name(gnutls_kx_get(session))) + " over " +
         name_or_unknown(gnutls_group_get_name(gnutls_group_get(session))) + ", " +
         name_or_unknown(gnutls_cipher_get_name(gnutls_cipher_get(session)));
}

}  // namespace

PskCredentials::PskCredentials(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

// Defaulted here, where Handles is a complete type, as its unique_ptr needs in order to delete it.
PskCredentials::~PskCredentials() = default;

std::shared_ptr<const PskCredentials> PskCredentials::make(const PairingKey& key) {
  auto handles = std::make_unique<Handles>(key);
  if (gnutls_psk_allocate_server_credentials(&handles->psk) != GNUTLS_E_SUCCESS) {
    // Reset so that the destructor of Handles, which runs on this return, does not free an object
    // that was never made.
    handles->psk = nullptr;
    return nullptr;
  }
  // The credentials hold no key of their own: GnuTLS calls the lookup with the client's identity
  // in each handshake.
  gnutls_psk_set_server_credentials_function2(handles->psk, lookup_pairing_key);
  if (gnutls_priority_init(&handles->priority, kServerPriority, nullptr) != GNUTLS_E_SUCCESS) {
    handles->priority = nullptr;
    return nullptr;
  }
  return std::shared_ptr<const PskCredentials>(new PskCredentials(std::move(handles)));
}

PskSession::PskSession(std::shared_ptr<const PskCredentials> credentials, int socket)
    : state_(std::make_unique<State>()), credentials_(std::move(credentials)), socket_(socket) {
  if (!credentials_) return;
  gnutls_session_t session = nullptr;
  // GNUTLS_NO_SIGNAL keeps a write to a connection the peer has dropped from raising SIGPIPE, and
  // GNUTLS_NO_TICKETS turns session tickets off.
  if (gnutls_init(&session, GNUTLS_SERVER | GNUTLS_NONBLOCK | GNUTLS_NO_SIGNAL | GNUTLS_NO_TICKETS) !=
      GNUTLS_E_SUCCESS) {
    return;
  }
  state_->session = session;
  const PskCredentials::Handles& handles = credentials_->handles();
  if (gnutls_priority_set(session, handles.priority) != GNUTLS_E_SUCCESS ||
      gnutls_credentials_set(session, GNUTLS_CRD_PSK, handles.psk) != GNUTLS_E_SUCCESS) {
    gnutls_deinit(session);
    // Null marks the setup as failed: handshake() then reports kFailed, receive() returns -1 and
    // send() returns false. It also keeps State from freeing the session twice.
    state_->session = nullptr;
    return;
  }
  // The library's pointer is not const; the lookup casts it back to const and only reads.
  gnutls_session_set_ptr(session, const_cast<PskCredentials::Handles*>(&handles));
  gnutls_transport_set_int(session, socket_);
}

PskSession::~PskSession() = default;

PskSession::HandshakeResult PskSession::handshake(int64_t deadline_us, ClockSource& clock) {
  gnutls_session_t session = state_->session;
  if (session == nullptr) return {Outcome::kFailed, "no TLS session could be set up"};
  for (;;) {
    const int result = gnutls_handshake(session);
    if (result == GNUTLS_E_SUCCESS) return {Outcome::kDone, session_description(session)};
    if (!retry(result)) {
      if (gnutls_error_is_fatal(result) != 0) return {Outcome::kFailed, gnutls_strerror(result)};
      continue;  // a warning alert: the handshake goes on
    }
    const int wait_ms = remaining_ms(deadline_us, clock);
    if (wait_ms == 0) return {Outcome::kTimedOut, "not finished in time"};
    // Direction 1 means the handshake stopped while writing, so wait for room to write; otherwise
    // wait for the peer's bytes.
    const short events = gnutls_record_get_direction(session) == 1 ? POLLOUT : POLLIN;
    // Ready and timed out both go round again: the handshake is retried and the deadline is read
    // anew, so a slice running out is not a failure in itself.
    if (wait_for_socket(socket_, events, closing_, wait_ms) == SocketWait::kWoken) {
      return {Outcome::kClosed, "closed"};
    }
  }
}

int PskSession::receive(uint8_t* buffer, int size, int wait_ms) {
  gnutls_session_t session = state_->session;
  if (session == nullptr) return -1;
  // Bytes the library has already decrypted no longer show on the socket, so polling first could
  // wait for data that is in hand.
  if (gnutls_record_check_pending(session) == 0) {
    switch (wait_for_socket(socket_, POLLIN, closing_, wait_ms)) {
      case SocketWait::kWoken:
        receive_error_ = "closed";
        return -1;
      case SocketWait::kTimedOut:
        return 0;
      case SocketWait::kReady:
        break;
    }
  }
  const ssize_t result = gnutls_record_recv(session, buffer, static_cast<size_t>(size));
  if (result > 0) return static_cast<int>(result);
  if (result == 0) {
    receive_error_ = "closed by the peer";
    return -1;
  }
  const int error = static_cast<int>(result);
  // Part of a record, or a non-fatal condition, counts as nothing received yet, so the caller
  // simply calls again.
  if (retry(error) || gnutls_error_is_fatal(error) == 0) return 0;
  receive_error_ = gnutls_strerror(error);
  return -1;
}

// A record carries at most 16,384 bytes, so a large buffer goes out in several: 40,000 bytes take
// at least three, each with its own limit_ms. The whole call may therefore last longer than
// limit_ms.
bool PskSession::send(const uint8_t* bytes, std::size_t count, int limit_ms, ClockSource& clock) {
  gnutls_session_t session = state_->session;
  if (session == nullptr) return false;
  std::size_t sent = 0;
  while (sent < count) {
    // The limit runs from the first try of each record.
    const int64_t deadline_us = clock.monotonic_us() + int64_t{limit_ms} * 1000;
    ssize_t result = gnutls_record_send(session, bytes + sent, count - sent);
    while (retry(static_cast<int>(result))) {
      const int wait_ms = remaining_ms(deadline_us, clock);
      if (wait_ms == 0) {
        send_error_ = "not taken within " + std::to_string(limit_ms) + " ms";
        return false;
      }
      if (wait_for_socket(socket_, POLLOUT, closing_, wait_ms) == SocketWait::kWoken) {
        send_error_ = "closed";
        return false;
      }
      // After a would-block result GnuTLS expects the same data again, so sent must not move until
      // a record has been taken.
      result = gnutls_record_send(session, bytes + sent, count - sent);
    }
    if (result <= 0) {
      send_error_ = gnutls_strerror(static_cast<int>(result));
      return false;
    }
    sent += static_cast<std::size_t>(result);
  }
  return true;
}

void PskSession::bye() {
  // GNUTLS_SHUT_WR sends the closure alert without waiting for the peer's own. The result is
  // ignored, so a full socket does not delay closing.
  if (state_->session != nullptr) gnutls_bye(state_->session, GNUTLS_SHUT_WR);
}

// Touches only the signal, not the GnuTLS session, which the reader or the writer may be using at
// that moment.
void PskSession::close() { closing_.notify(); }

}  // namespace veltrin::mfi
