// InetServer: the companion link's TCP server. Its thread ("inet-server")
// listens on the port (for the program the option companion_port, 61568
// by default) while a pairing key is stored, accepts connections and runs
// one InetClient for each, and destroys the clients that have closed
// within about a second.
//
// Without a key nothing listens ("Companion link: not paired" is logged
// once). A change of the key restarts the listener; a clearing of it also
// closes every connection. At most kMaxHandshakes connections may be in
// their handshake, one per peer address, and at most kMaxClients connected
// in all: a newcomer takes the place of the handshake from its own address,
// or else of the oldest one when the places are taken (handshake_admission.h);
// it is closed at the accept only when kMaxClients connections are open. A
// port that cannot be bound is tried again every second.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "companion/link/event_protocol.h"
#include "companion/link/handshake_admission.h"
#include "companion/link/inet_client.h"
#include "companion/link/pairing_key_store.h"
#include "companion/link/protocol_device.h"
#include "companion/link/psk_session.h"
#include "companion/link/wake_signal.h"
#include "event/runnable.h"
#include "io/server_socket_device.h"
#include "logging/loggable.h"
#include "logging/logger.h"
#include "platform/clock_source.h"

namespace veltrin::mfi {

template <typename Codec>
class InetServer : public veltrin::event::Runnable, public virtual logging::Loggable {
 public:
  static constexpr int kDefaultPort = 61568;
  static constexpr int kBacklog = 10;
  static constexpr std::size_t kMaxClients = 8;
  static constexpr std::size_t kMaxHandshakes = 4;
  static constexpr int kPassWaitMs = 1000;
  static constexpr char kLoggerName[] = "com.veltrin.mfi.inetserver";

  // Not started yet.
  explicit InetServer(int port = kDefaultPort, std::shared_ptr<PairingKeyStore> keys = PairingKeyStore::program(),
                      LinkTimeouts timeouts = LinkTimeouts{}, ClockSource& clock = system_clock_source());
  // Stops the thread, destroys every client, closes the listener.
  ~InetServer() override;

  bool start();
  void run() override;

  // Whether the listener is bound and listening (for the tests).
  bool listening() const { return listening_.load(); }

 private:
  using Client = InetClient<Codec>;
  struct Connection {
    std::shared_ptr<Client> client;
    // The peer's numeric address, without the port.
    std::string host;
  };

  void pruneClosedClients();
  void followPairingKey();
  void stopClients();
  void acceptOne();
  // Closes the handshake that gives way to a connection from peer, if one
  // must; false when the connection is refused.
  bool makeRoom(const std::string& peer, const std::string& host);

  io::ServerSocketDevice listener_;
  std::shared_ptr<PairingKeyStore> keys_;
  LinkTimeouts timeouts_;
  ClockSource& clock_;
  logging::Logger logger_;
  std::shared_ptr<WakeSignal> wake_ = std::make_shared<WakeSignal>();
  std::shared_ptr<const PskCredentials> credentials_;
  // The store's counts as last followed; the first pass always reads the key.
  uint64_t seen_changes_ = UINT64_MAX;
  uint64_t seen_clearings_ = 0;
  bool told_not_paired_ = false;
  std::atomic<bool> listening_{false};
  // In order of acceptance; touched by the server's thread only, and by
  // the destructor once that thread has ended.
  std::list<Connection> clients_;
};

extern template class InetServer<protocol::EventProtocolTCP>;

}  // namespace veltrin::mfi
