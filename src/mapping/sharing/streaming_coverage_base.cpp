// The coverage exchange: updates published for the companion link's client,
// responses and status requests handled on the "default" event dispatcher,
// and the optional queue of tiles not yet answered.
#include "mapping/sharing/streaming_coverage_base.h"

#include <atomic>
#include <mutex>
#include <optional>

#include "coverage.pb.h"
#include "event/event_dispatcher_registry.h"
#include "event/event_object_wrapper.h"
#include "event/event_subscription.h"
#include "geo/tiles/tile.h"
#include "geo/tiles/tile_source.h"
#include "logging/log_macros.h"
#include "logging/logger.h"
#include "mapping/sharing/tile_pixel_bytes.h"
#include "mapping/sharing/tile_queue_record.h"
#include "proto/bounded_parse.h"

namespace veltrin::mapping {
namespace {

using protobuf::Coverage;

// Addresses an event to the companion link's client (third word) or marks
// one that came from it (second word).
constexpr uint32_t kCompanionClientTag = 192;
constexpr unsigned kTraceLevel = 6;

const event::EventInfo kStatusRequestFilter{Coverage::STATUS, 0, 0, event::EventInfo::kExclusiveTag3, 0};
const event::EventInfo kResponseFilter{Coverage::RESPONSE, kCompanionClientTag, 0, 0, 0};
const event::EventInfo kUpdateInfo{Coverage::UPDATE, 0, kCompanionClientTag, 0, 0};

std::string describe(const Coverage& tile) {
  return std::to_string(tile.x()) + "," + std::to_string(tile.y()) + " @ " + std::to_string(tile.z()) + ", " +
         std::to_string(tile.data().size()) + " bytes";
}

}  // namespace

class StreamingCoverageBase::Implementation {
 public:
  Implementation() : events(event::EventInfo{}, event::kDefaultEventDispatcher, false) {}

  std::string identifier() {
    std::lock_guard<std::mutex> hold(identifier_mutex);
    return uuid;
  }

  // Whether a response for this field may change the local tile.
  bool accepts(const Coverage& response, const std::string& field) {
    uint32_t zoom;
    uint32_t most_bytes;
    {
      std::lock_guard<std::mutex> hold(identifier_mutex);
      if (!limits_set) return false;
      zoom = limit_zoom;
      most_bytes = limit_bytes;
    }
    if (response.uuid() != field) return false;
    const uint64_t side = zoom < 64 ? uint64_t{1} << zoom : 0;
    const bool fits =
        response.z() == zoom && response.x() < side && response.y() < side && response.data().size() <= most_bytes;
    if (!fits) VLOG(logger, kTraceLevel, "Ignored coverage response " << describe(response));
    return fits;
  }

  void update(const Coverage& message) {
    const std::string bytes = message.SerializeAsString();
    events.publish(std::make_shared<event::EventObjectWrapper<::ByteBuffer>>(
        kUpdateInfo, ::ByteBuffer(bytes.data(), static_cast<uint32_t>(bytes.size())), nullptr));
  }

  void queueAdd(const tid& tile) {
    std::lock_guard<std::mutex> hold(queue_mutex);
    if (!queue) return;
    const int64_t position = queue->find(tile);
    if (position < 0) {
      queue->push(TileQueue::Record{tile, 0});
    } else {
      queue->set_resend(static_cast<uint32_t>(position), 0);
    }
  }

  void queueRemove(const tid& tile) {
    std::lock_guard<std::mutex> hold(queue_mutex);
    if (queue) queue->remove(tile);
  }

  std::optional<tid> nextToResend() {
    std::lock_guard<std::mutex> hold(queue_mutex);
    if (!queue) return std::nullopt;
    const std::optional<TileQueue::Record> record = queue->next_to_resend();
    if (!record) return std::nullopt;
    return record->id;
  }

  uint32_t queuedCount() {
    std::lock_guard<std::mutex> hold(queue_mutex);
    return queue ? queue->size() : 0;
  }

  void sendStatus() {
    const uint32_t queued = queuedCount();
    const uint8_t reply[sizeof(status_t)] = {static_cast<uint8_t>(enabled.load() ? 1 : 0),
                                             0,
                                             0,
                                             0,
                                             static_cast<uint8_t>(queued),
                                             static_cast<uint8_t>(queued >> 8),
                                             static_cast<uint8_t>(queued >> 16),
                                             static_cast<uint8_t>(queued >> 24)};
    events.publish(Coverage::STATUS, reply, sizeof reply);
  }

  logging::Logger logger{"com.veltrin.mapping.StreamingCoverage"};
  event::EventSubscription events;
  std::mutex identifier_mutex;
  std::string uuid;
  bool limits_set = false;
  uint32_t limit_zoom = 0;
  uint32_t limit_bytes = 0;
  std::atomic<bool> enabled{true};
  std::mutex queue_mutex;
  std::shared_ptr<TileQueue> queue;
};

StreamingCoverageBase::StreamingCoverageBase() : impl_(std::make_shared<Implementation>()) {}

StreamingCoverageBase::~StreamingCoverageBase() = default;

void StreamingCoverageBase::startEvents() {
  Implementation* impl = impl_.get();
  impl_->events.add(impl_, kStatusRequestFilter, [impl](const event::WrapperPtr&) { impl->sendStatus(); });
  impl_->events.add(shared_from_this(), kResponseFilter, [this](const event::WrapperPtr& wrapper) {
    const ::ByteBuffer& payload = wrapper->buffer();
    Coverage response;
    if (!protobuf::parse_bounded(payload.readPointer(), payload.remaining(), &response)) {
      VLOG(impl_->logger, kTraceLevel, "Ignored a damaged coverage response of " << payload.remaining() << " bytes");
      return;
    }
    const std::string field = impl_->identifier();
    if (!impl_->enabled.load() || !impl_->accepts(response, field)) return;
    writeTile(response.x(), response.y(), response.z(), response.data());
    impl_->queueRemove(tid{response.x(), response.y(), response.z()});
    const std::optional<tid> again = impl_->nextToResend();
    if (again && impl_->enabled.load()) sendTile(again->x, again->y, again->z, readTile(again->x, again->y, again->z));
  });
}

void StreamingCoverageBase::setUUID(const std::string& uuid) {
  std::lock_guard<std::mutex> hold(impl_->identifier_mutex);
  impl_->uuid = uuid;
}

bool StreamingCoverageBase::setEnabled(bool enabled) { return impl_->enabled.exchange(enabled); }

bool StreamingCoverageBase::isEnabled() const { return impl_->enabled.load(); }

void StreamingCoverageBase::setTileLimits(uint32_t zoom, uint32_t max_bytes) {
  std::lock_guard<std::mutex> hold(impl_->identifier_mutex);
  impl_->limits_set = true;
  impl_->limit_zoom = zoom;
  impl_->limit_bytes = max_bytes;
}

void StreamingCoverageBase::tileWritten(const std::shared_ptr<TileMap>& map, const std::shared_ptr<Tile>& tile) {
  if (!map || !tile) return;
  const TilePoint point = tile->point();
  sendTile(point.x, point.y, map->format.zoom, tile_pixel_bytes(*tile->get_data()));
}

void StreamingCoverageBase::sendTile(uint32_t x, uint32_t y, uint32_t z, const std::string& bytes) {
  if (!impl_->enabled.load()) return;
  Coverage message;
  message.set_x(x);
  message.set_y(y);
  message.set_z(z);
  message.set_data(bytes);
  message.set_uuid(impl_->identifier());
  impl_->update(message);
  impl_->queueAdd(tid{x, y, z});
}

bool StreamingCoverageBase::openQueue(const std::string& folder, uint32_t capacity) {
  std::lock_guard<std::mutex> hold(impl_->queue_mutex);
  impl_->queue = TileQueue::open(folder + "/tilemap_queue.mm", capacity);
  return impl_->queue != nullptr;
}

uint32_t StreamingCoverageBase::queuedCount() const { return impl_->queuedCount(); }

std::string StreamingCoverageBase::readTile(uint32_t, uint32_t, uint32_t) { return std::string(); }

void StreamingCoverageBase::writeTile(uint32_t, uint32_t, uint32_t, const std::string&) {}

}  // namespace veltrin::mapping
