// The companion server's accept loop, its limits and its following of the
// pairing key.
#include "companion/link/inet_server.h"

#include <poll.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    if (it->client->isClosed()) {
      it->client->stop();
      it = clients_.erase(it);
    } else {
      ++it;
    }
  }
}

template <typename Codec>
void InetServer<Codec>::stopClients() {
  for (const Connection& connection : clients_) connection.client->stop();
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
bool InetServer<Codec>::makeRoom(const std::string& peer, const std::string& host) {
  // A handshake that ends as it is chosen is open, no longer pending: choose again.
  for (;;) {
    std::vector<std::string> pending_hosts;
    std::vector<Client*> pending_clients;
    std::size_t open = 0;
    for (const Connection& connection : clients_) {
      if (connection.client->isHandshaking()) {
        pending_hosts.push_back(connection.host);
        pending_clients.push_back(connection.client.get());
      } else if (!connection.client->isClosed()) {
        ++open;
      }
    }
    const Admission admission = admit_connection(pending_hosts, open, host, {kMaxHandshakes, kMaxClients});
    if (!admission.admitted) return false;
    if (!admission.closing) return true;
    const std::string reason = admission.closing->cause == Admission::Cause::kSameAddress
                                   ? "handshake replaced by a newer connection from " + peer
                                   : "oldest handshake, its place taken by " + peer;
    if (pending_clients[admission.closing->index]->closeHandshake(reason)) return true;
  }
}

template <typename Codec>
void InetServer<Codec>::acceptOne() {
  std::shared_ptr<io::SocketDevice> socket = listener_.accept();
  if (!socket) return;
  const std::string peer = socket->peerAddress();
  std::string host = socket->peerHost();
  // A refused socket closes as it goes out of scope.
  if (!makeRoom(peer, host)) {
    VLOG(logger_, kLinkWarningLevel,
         "Companion link: connection from " << peer << " refused: " << kMaxClients << " clients connected");
    return;
  }
  const std::string name = "mfi-inet-" + std::to_string(next_connection_number());
  VLOG(logger_, kLinkInfoLevel, "Companion link: connection from " << peer << " as " << name);
  ConnectionSetup setup{credentials_, timeouts_, &clock_, clock_.monotonic_us(), [wake = wake_] { wake->notify(); }};
  auto client = std::make_shared<Client>(name, std::move(socket), std::move(setup));
  clients_.push_back({client, std::move(host)});
  client->start();
}

template class InetServer<protocol::EventProtocolTCP>;

}  // namespace veltrin::mfi
