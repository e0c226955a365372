// A companion connection's subscriptions, dispatches and connection events.
#include "companion/link/inet_client.h"

#include <utility>

#include "companion/companion_message_ids.h"
#include "companion/link/event_protocol.h"
#include "companion/link/link_log_levels.h"
#include "event/event_bus.h"
#include "event/event_dispatcher_registry.h"
#include "event/event_future.h"
#include "event/event_info.h"
#include "event/event_object_wrapper.h"
#include "logging/log_macros.h"

namespace veltrin::mfi {
namespace {

using veltrin::companion::kCompanionDestination;
using veltrin::companion::kCompanionSource;
using veltrin::companion::kLinkBroadcastId;
using veltrin::companion::kLinkConnectedAfterId;
using veltrin::companion::kLinkConnectedId;
using veltrin::companion::kLinkDisconnectedId;
using veltrin::companion::kLinkWrappedEventType;
using veltrin::companion::kSessionCloseId;
using veltrin::companion::kSessionOpenId;
using veltrin::companion::kWrappedDestination;

// A connection event: for the dispatcher callbacks filtered on its id only,
// never offered to the event factory, which knows none of them.
void dispatch_connection_event(uint32_t id, std::shared_ptr<veltrin::event::EventFuture> taken = nullptr) {
  veltrin::event::EventInfo info;
  info.id = id;
  veltrin::event::EventDispatcherRegistry::instance().dispatch(
      std::make_shared<veltrin::event::EventObjectWrapper<ByteBuffer>>(info, ByteBuffer(), std::move(taken)));
}

veltrin::event::EventInfo destination_filter(uint32_t destination) {
  veltrin::event::EventInfo filter;
  filter.tag2 = destination;
  return filter;
}

}  // namespace

template <typename Codec>
InetClient<Codec>::InetClient(const std::string& name, std::shared_ptr<io::SocketDevice> socket,
                              ConnectionSetup setup)
    : logging::Loggable(kLoggerName),
      ProtocolDevice<Codec, io::SocketDevice>(name, std::move(socket), std::move(setup), kLoggerName),
      subscription_(veltrin::event::EventInfo{}, veltrin::event::kMfiClientEventDispatcher, true) {}

template <typename Codec>
InetClient<Codec>::~InetClient() {
  stop();
}

template <typename Codec>
bool InetClient<Codec>::start() {
  subscribe();
  return ProtocolDevice<Codec, io::SocketDevice>::start();
}

template <typename Codec>
void InetClient<Codec>::subscribe() {
  const std::shared_ptr<InetClient> self = this->shared_from_this();
  veltrin::event::EventBus::instance().subscribe<mfi::event::SendDataEvent>(self, &InetClient::onSendData,
                                                                             kBusDispatcherName);
  auto* client = this;
  subscription_.add(self, destination_filter(kCompanionDestination), [client](const veltrin::event::WrapperPtr& e) {
    client->send(e->info().id, e->buffer().readPointer(), e->buffer().remaining());
  });
  subscription_.add(self, destination_filter(kWrappedDestination), [client](const veltrin::event::WrapperPtr& e) {
    ByteBuffer wrapped(e->buffer().byteOrder());
    wrapped << e->info().id;
    wrapped.appendUnread(e->buffer());
    client->send(kLinkWrappedEventType, wrapped.readPointer(), wrapped.remaining());
  });
  veltrin::event::EventInfo broadcast;
  broadcast.id = kLinkBroadcastId;
  subscription_.add(self, broadcast, [client](const veltrin::event::WrapperPtr& e) {
    client->send(kLinkBroadcastId, e->buffer().readPointer(), e->buffer().remaining());
  });
}

template <typename Codec>
void InetClient<Codec>::stop() {
  veltrin::event::EventBus::instance().unsubscribeAll(this);
  subscription_.unsubscribeAll();
  ProtocolDevice<Codec, io::SocketDevice>::stop();
  setConnected(false);
}

template <typename Codec>
void InetClient<Codec>::setConnected(bool connected) {
  if (connected_.exchange(connected) == connected) return;
  if (!connected) {
    dispatch_connection_event(kLinkDisconnectedId);
    subscription_.publish(kSessionCloseId);
    return;
  }
  const auto taken = std::make_shared<veltrin::event::EventFuture>();
  dispatch_connection_event(kLinkConnectedId, taken);
  taken->waitFor(kConnectedWaitSeconds);
  dispatch_connection_event(kLinkConnectedAfterId);
  subscription_.publish(kSessionOpenId);
}

template <typename Codec>
void InetClient<Codec>::onPacket(uint32_t type, ByteBuffer& payload) {
  if (veltrin::companion::is_link_raised_id(type)) {
    VLOG(this->logger(), kLinkWarningLevel,
         "Companion link: " << this->name() << " sent the link's own event 0x" << std::hex << type << ": dropped");
    return;
  }
  veltrin::event::EventInfo info;
  info.id = type;
  info.tag1 = kCompanionSource;
  subscription_.publish(std::make_shared<veltrin::event::EventObjectWrapper<ByteBuffer>>(info, payload, nullptr));
}

template <typename Codec>
void InetClient<Codec>::onSendData(mfi::event::SendDataEvent* sent) {
  const std::shared_ptr<ProtocolPacket>& packet = sent->packet();
  if (!packet) return;
  const ByteBuffer& payload = packet->payload();
  this->send(static_cast<uint32_t>(packet->getType()), payload.readPointer(), payload.remaining());
}

template class InetClient<protocol::EventProtocolTCP>;

}  // namespace veltrin::mfi
