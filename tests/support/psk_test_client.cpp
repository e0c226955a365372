// The companion tablet of the link's tests: GnuTLS's client side.
#include "support/psk_test_client.h"

#include <arpa/inet.h>
#include <gnutls/gnutls.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>
#include <utility>

namespace link_test {

// Owns what GnuTLS allocates for one client. The session goes first because it refers to the
// credentials, and the null checks cover a handshake that stopped halfway or never began.
struct PskTestClient::Handles {
  ~Handles() {
    if (session != nullptr) gnutls_deinit(session);
    if (credentials != nullptr) gnutls_psk_free_client_credentials(credentials);
  }
  gnutls_session_t session = nullptr;
  gnutls_psk_client_credentials_t credentials = nullptr;
};

// The length counts the payload alone, not the eight header bytes: type 0x0102 with three bytes of
// payload starts 03 00 00 00 02 01 00 00.
Bytes frame_bytes(uint32_t type, std::span<const uint8_t> payload) {
  Bytes bytes;
  const auto length = static_cast<uint32_t>(payload.size());
  for (const uint32_t field : {length, type}) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(field >> shift));
  }
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return bytes;
}

int connect_loopback(int port, int receive_buffer, const std::string& source) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // The size is set before connecting because TCP settles its window scaling while the connection
  // is opened.
  if (receive_buffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
  if (!source.empty()) {
    // The port stays 0, so the system picks one on the given source address.
    sockaddr_in from{};
    from.sin_family = AF_INET;
    if (::inet_pton(AF_INET, source.c_str(), &from.sin_addr) != 1 ||
        ::bind(fd, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0) {
      ::close(fd);
      return -1;
    }
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  // Small writes leave at once instead of waiting for earlier ones to be acknowledged.
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

namespace {

// Ports below the system's ephemeral range (32768 and up): no outgoing
// connection or port-0 bind of another process takes one between our pick
// and the server's bind.
constexpr int kTestPortFirst = 20000;
constexpr int kTestPortCount = 12000;

// Tries the port by binding it and lets it go again before returning, so a true answer reserves
// nothing.
bool loopback_port_binds(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

}  // namespace

// Tries each port of the range at most once from a random start, which makes it unlikely that test
// processes running side by side pick the same one; 0 when none can be bound.
int free_loopback_port() {
  std::random_device seed;
  const int start = static_cast<int>(seed() % kTestPortCount);
  for (int step = 0; step < kTestPortCount; ++step) {
    // The remainder wraps the search round to the start of the range: start 11990 at step 15 gives
    // 20000 + 5.
    const int port = kTestPortFirst + (start + step) % kTestPortCount;
    if (loopback_port_binds(port)) return port;
  }
  return 0;
}

PskTestClient::PskTestClient(int port, Options options)
    : handles_(std::make_unique<Handles>()), port_(port), options_(std::move(options)) {}

PskTestClient::~PskTestClient() {
  // The session is freed while the descriptor it was given is still open; only then is the socket
  // closed.
  handles_.reset();
  if (socket_ >= 0) ::close(socket_);
}

bool PskTestClient::connect() {
  socket_ = connect_loopback(port_, options_.receive_buffer);
  if (socket_ < 0) error_ = "no connection";
  return socket_ >= 0;
}

// Creates the session that sending, receiving and closing with an alert work on, so those come
// after it. Each set-up step runs only if the one before succeeded, which leaves the first
// failure's code in result for error_.
bool PskTestClient::handshake(int timeout_ms) {
  if (socket_ < 0 && !connect()) return false;
  // The datum only points at the key bytes in options_; they are passed as raw bytes, not as hex
  // text.
  const gnutls_datum_t key{options_.key.data(), static_cast<unsigned>(options_.key.size())};
  int result = gnutls_psk_allocate_client_credentials(&handles_->credentials);
  if (result == GNUTLS_E_SUCCESS) {
    result =
        gnutls_psk_set_client_credentials(handles_->credentials, options_.identity.c_str(), &key, GNUTLS_PSK_KEY_RAW);
  }
  if (result == GNUTLS_E_SUCCESS) result = gnutls_init(&handles_->session, GNUTLS_CLIENT);
  if (result == GNUTLS_E_SUCCESS)
    result = gnutls_priority_set_direct(handles_->session, options_.priority.c_str(), nullptr);
  if (result == GNUTLS_E_SUCCESS) {
    result = gnutls_credentials_set(handles_->session, GNUTLS_CRD_PSK, handles_->credentials);
  }
  if (result != GNUTLS_E_SUCCESS) {
    error_ = gnutls_strerror(result);
    return false;
  }
  gnutls_transport_set_int(handles_->session, socket_);
  gnutls_handshake_set_timeout(handles_->session, static_cast<unsigned>(timeout_ms));
  // Interruptions and warning alerts are not fatal and the handshake is resumed; success or a
  // fatal error, the time-out among them, ends the loop.
  do {
    result = gnutls_handshake(handles_->session);
  } while (result < 0 && gnutls_error_is_fatal(result) == 0);
  if (result != GNUTLS_E_SUCCESS) {
    error_ = gnutls_strerror(result);
    return false;
  }
  return true;
}

// One call may take only part of the bytes, as a TLS record holds at most 16384: 40000 bytes go
// out as 16384, 16384 and 7232. After an interruption the same pointer and size are passed again,
// as GnuTLS expects.
bool PskTestClient::send(std::span<const uint8_t> bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t result = gnutls_record_send(handles_->session, bytes.data() + sent, bytes.size() - sent);
    if (result == GNUTLS_E_AGAIN || result == GNUTLS_E_INTERRUPTED) continue;
    if (result <= 0) {
      error_ = gnutls_strerror(static_cast<int>(result));
      return false;
    }
    sent += static_cast<std::size_t>(result);
  }
  return true;
}

bool PskTestClient::receive(uint8_t* buffer, std::size_t count, int timeout_ms) {
  // The limit holds for each wait for data, so a block that comes in several records may take
  // longer in all.
  gnutls_record_set_timeout(handles_->session, static_cast<unsigned>(timeout_ms));
  std::size_t got = 0;
  while (got < count) {
    const ssize_t result = gnutls_record_recv(handles_->session, buffer + got, count - got);
    if (result == GNUTLS_E_AGAIN || result == GNUTLS_E_INTERRUPTED) continue;
    if (result <= 0) {
      // Zero is the peer's orderly closure and has no error code, hence a text of its own.
      error_ = result == 0 ? "ended" : gnutls_strerror(static_cast<int>(result));
      return false;
    }
    got += static_cast<std::size_t>(result);
  }
  return true;
}

std::optional<Frame> PskTestClient::readFrame(int timeout_ms) {
  uint8_t header[8];
  if (!receive(header, sizeof header, timeout_ms)) return std::nullopt;
  // Puts four bytes together, lowest first: 2C 01 00 00 gives 300. Each byte is widened to
  // unsigned before the shift, so a high top byte doesn't run into a sign bit.
  auto field = [&header](int at) {
    return uint32_t{header[at]} | uint32_t{header[at + 1]} << 8 | uint32_t{header[at + 2]} << 16 |
           uint32_t{header[at + 3]} << 24;
  };
  // The type stands behind the length in the header, and the payload is given its full size here
  // so that it can be read in place.
  Frame frame{field(4), Bytes(field(0))};
  if (!frame.payload.empty() && !receive(frame.payload.data(), frame.payload.size(), timeout_ms)) return std::nullopt;
  return frame;
}

bool PskTestClient::endedByServer(int timeout_ms) {
  gnutls_record_set_timeout(handles_->session, static_cast<unsigned>(timeout_ms));
  uint8_t buffer[4096];
  for (;;) {
    const ssize_t result = gnutls_record_recv(handles_->session, buffer, sizeof buffer);
    if (result > 0 || result == GNUTLS_E_AGAIN || result == GNUTLS_E_INTERRUPTED) continue;
    // Closure and errors alike count as the end; only silence for the whole time-out gives false.
    // Data that arrives starts the wait anew.
    return result != GNUTLS_E_TIMEDOUT;
  }
}

void PskTestClient::close() {
  // Sends our alert without waiting for the server's.
  if (handles_->session != nullptr) gnutls_bye(handles_->session, GNUTLS_SHUT_WR);
  if (socket_ >= 0) ::close(socket_);
  // Keeps the destructor from closing a descriptor number that may have been given out again.
  socket_ = -1;
}

}  // namespace link_test
