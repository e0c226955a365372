// InetClient: one paired companion connection as the program sees it.
// Every packet the companion sends is dispatched by its type with source
// 0xA0 (and, when the event factory knows the id, published on the bus);
// every SendDataEvent on the bus, every event addressed to destination 0xA0
// and every event 0x7AC00000 is written to it; an event addressed to 0xC0
// goes out wrapped as packet type 0x000AA100 (event id, then payload).
//
// Connection events: 0x60000007, then, once every dispatcher has taken it or
// a second has passed, 0x60000008, when the handshake has succeeded;
// 0x60000009 when a connection that got them ends. A connection whose
// handshake fails dispatches none. After 0x60000008 and 0x60000009 the
// session events 0x60000010 and 0x60000011 go out as well, to the bus too
// (the event factory makes them). A packet under any of these five ids from
// the companion is logged and dropped.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "companion/link/event_protocol.h"
#include "companion/link/protocol_device.h"
#include "companion/send_data_event.h"
#include "event/event_dispatcher_registry.h"
#include "event/event_subscription.h"
#include "event/subscriber.h"
#include "io/socket_device.h"

namespace veltrin::mfi {

template <typename Codec>
class InetClient : public ProtocolDevice<Codec, io::SocketDevice>,
                   public veltrin::event::Subscriber,
                   public std::enable_shared_from_this<InetClient<Codec>> {
 public:
  static constexpr char kLoggerName[] = "com.veltrin.mfi.InetClient";
  // The bus dispatcher whose thread hands SendDataEvents to the clients.
  static constexpr char kBusDispatcherName[] = "default";
  static constexpr int kConnectedWaitSeconds = 1;

  InetClient(const std::string& name, std::shared_ptr<io::SocketDevice> socket, ConnectionSetup setup);
  ~InetClient() override;

  // Subscribes, then starts the connection's threads. Owned by a shared
  // pointer; called once.
  bool start();
  // Unsubscribes everything, closes the connection and joins its threads,
  // then dispatches 0x60000009 when the connection had been connected.
  void stop();

  // Stores the flag; a change dispatches the connection events.
  void setConnected(bool connected);
  bool connected() const { return connected_.load(); }

 private:
  void onOpened() override { setConnected(true); }
  void onPacket(uint32_t type, ByteBuffer& payload) override;
  void onSendData(mfi::event::SendDataEvent* sent);
  void subscribe();

  veltrin::event::EventSubscription subscription_;
  std::atomic<bool> connected_{false};
};

extern template class InetClient<protocol::EventProtocolTCP>;

}  // namespace veltrin::mfi
