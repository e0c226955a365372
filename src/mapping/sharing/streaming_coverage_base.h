// The coverage exchange with the remote coverage service over the event
// bus: an update for every written or wanted tile, responses merged in
// while enabled and for the same field, status requests answered.
// Streamers are shared, made by create(): a response is handled only while
// its streamer lives, and the streamer lives until the handling ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace veltrin::mapping {

class Tile;
class TileMap;

class StreamingCoverageBase : public std::enable_shared_from_this<StreamingCoverageBase> {
 public:
  struct status_t {
    uint8_t enabled;
    uint8_t unused[3];
    uint32_t queued;  // little-endian on the wire
  };
  static_assert(sizeof(status_t) == 8);

  // Makes a streamer of the derived class S and subscribes it to responses
  // and status requests.
  template <typename S, typename... Args>
  static std::shared_ptr<S> create(Args&&... args) {
    static_assert(std::is_base_of_v<StreamingCoverageBase, S>);
    auto streamer = std::make_shared<S>(std::forward<Args>(args)...);
    streamer->startEvents();
    return streamer;
  }

  StreamingCoverageBase();
  StreamingCoverageBase(const StreamingCoverageBase&) = delete;
  StreamingCoverageBase& operator=(const StreamingCoverageBase&) = delete;
  virtual ~StreamingCoverageBase();

  void setUUID(const std::string& uuid);
  // The old value.
  bool setEnabled(bool enabled);
  bool isEnabled() const;
  void tileWritten(const std::shared_ptr<TileMap>& map, const std::shared_ptr<Tile>& tile);
  void sendTile(uint32_t x, uint32_t y, uint32_t z, const std::string& bytes);
  // Attaches the queue in folder + "/tilemap_queue.mm"; false when none.
  bool openQueue(const std::string& folder, uint32_t capacity);
  uint32_t queuedCount() const;

  // The zoom a response must carry and the most bytes it may carry; a
  // response outside them is ignored. Set by the owner after creation.
  void setTileLimits(uint32_t zoom, uint32_t max_bytes);

 protected:
  virtual std::string readTile(uint32_t x, uint32_t y, uint32_t z);
  virtual void writeTile(uint32_t x, uint32_t y, uint32_t z, const std::string& bytes);

 private:
  class Implementation;

  void startEvents();

  std::shared_ptr<Implementation> impl_;
};

}  // namespace veltrin::mapping
