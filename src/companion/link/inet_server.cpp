// The companion server's accept loop, its limits and its following of the
// pairing key.
#include "companion/link/inet_server.h"

#include <poll.h>

#include <optional>
#include <string>
#include <utility>

#include "companion/link/event_protocol.h"
#include "companion/link/link_log_levels.h"
#include "logging/log_macros.h"

namespace veltrin::mfi {
namespace {

constexpr int kFirstConnectionNumber = 3615;

// The number in the next connection's name, counted over the process.
int next_connection_number() {
  static std::atomic<int> counter{kFirstConnectionNumber};
  return counter.fetch_add(1);
}

}  // namespace

template <typename Codec>
InetServer<Codec>::InetServer(int port, std::shared_ptr<PairingKeyStore> keys, LinkTimeouts timeouts,
                              ClockSource& clock)
    : Loggable(kLoggerName),
      Runnable("inet-server"),
      listener_(port, kBacklog),
      keys_(std::move(keys)),
      timeouts_(timeouts),
      clock_(clock),
      logger_(kLoggerName),
      seen_clearings_(keys_->clearings()) {}

template <typename Codec>
InetServer<Codec>::~InetServer() {
  Runnable::stop([this] { wake_->notify(); });
  stopClients();
  listener_.close();
}

template <typename Codec>
bool InetServer<Codec>::start() {
  return Runnable::start();
}

template <typename Codec>
void InetServer<Codec>::run() {
  while (!isStopped()) {
    pruneClosedClients();
    followPairingKey();
    const bool open = credentials_ && listener_.open();
    listening_.store(open);
    if (!open) {
      wake_->wait(kPassWaitMs);
      wake_->drain();
      continue;
    }
    switch (wait_for_socket(listener_.descriptor(), POLLIN, *wake_, kPassWaitMs)) {
      case SocketWait::kReady:
        acceptOne();
        break;
      case SocketWait::kWoken:
        wake_->drain();
        break;
      case SocketWait::kTimedOut:
        break;
    }
  }
  listening_.store(false);
}

template <typename Codec>
void InetServer<Codec>::pruneClosedClients() {
  for (auto it = clients_.begin(); it != clients_.end();) {
    if ((*it)->isClosed()) {
      (*it)->stop();
      it = clients_.erase(it);
    } else {
      ++it;
    }
  }
}

template <typename Codec>
void InetServer<Codec>::stopClients() {
  for (const std::shared_ptr<Client>& client : clients_) client->stop();
  clients_.clear();
}

template <typename Codec>
void InetServer<Codec>::followPairingKey() {
  const uint64_t changes = keys_->changes();
  if (changes == seen_changes_) return;
  seen_changes_ = changes;
  const uint64_t clearings = keys_->clearings();
  if (clearings != seen_clearings_) {
    seen_clearings_ = clearings;
    stopClients();
  }
  listener_.close();
  listening_.store(false);
  credentials_.reset();
  const std::optional<PairingKey> key = keys_->key();
  if (!key) {
    if (!told_not_paired_) VLOG(logger_, kLinkWarningLevel, "Companion link: not paired");
    told_not_paired_ = true;
    return;
  }
  told_not_paired_ = false;
  credentials_ = PskCredentials::make(*key);
  if (!credentials_) VLOG(logger_, kLinkErrorLevel, "Companion link: TLS credentials could not be set up");
}

template <typename Codec>
std::size_t InetServer<Codec>::handshakes() const {
  std::size_t count = 0;
  for (const std::shared_ptr<Client>& client : clients_) count += client->isHandshaking() ? 1 : 0;
  return count;
}

template <typename Codec>
void InetServer<Codec>::acceptOne() {
  std::shared_ptr<io::SocketDevice> socket = listener_.accept();
  if (!socket) return;
  const std::string peer = socket->peerAddress();
  // A refused socket closes as it goes out of scope.
  if (clients_.size() >= kMaxClients) {
    VLOG(logger_, kLinkWarningLevel,
         "Companion link: connection from " << peer << " refused: " << kMaxClients << " clients connected");
    return;
  }
  if (handshakes() >= kMaxHandshakes) {
    VLOG(logger_, kLinkWarningLevel,
         "Companion link: connection from " << peer << " refused: " << kMaxHandshakes << " handshakes under way");
    return;
  }
  const std::string name = "mfi-inet-" + std::to_string(next_connection_number());
  VLOG(logger_, kLinkInfoLevel, "Companion link: connection from " << peer << " as " << name);
  ConnectionSetup setup{credentials_, timeouts_, &clock_, clock_.monotonic_us(), [wake = wake_] { wake->notify(); }};
  auto client = std::make_shared<Client>(name, std::move(socket), std::move(setup));
  clients_.push_back(client);
  client->start();
}

template class InetServer<protocol::EventProtocolTCP>;

}  // namespace veltrin::mfi
