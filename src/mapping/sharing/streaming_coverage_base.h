// The coverage exchange with the remote coverage service over the event
// bus: an update for every written or wanted tile, responses merged in
// while enabled and for the same field, status requests answered.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace veltrin::mapping {

class Tile;
class TileMap;

class StreamingCoverageBase {
 public:
  struct status_t {
    uint8_t enabled;
    uint8_t unused[3];
    uint32_t queued;  // little-endian on the wire
  };
  static_assert(sizeof(status_t) == 8);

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
  // Ends every subscription: call first in the derived destructor.
  void stopEvents();
  virtual std::string readTile(uint32_t x, uint32_t y, uint32_t z);
  virtual void writeTile(uint32_t x, uint32_t y, uint32_t z, const std::string& bytes);

 private:
  class Implementation;
  std::shared_ptr<Implementation> impl_;
};

}  // namespace veltrin::mapping
