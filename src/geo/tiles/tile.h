// One 256 x 256 tile shared by everybody who reads, draws into or stores it.
// Each writer draws into a buffer of its own; extra buffers are ORed into
// the tile's data afterwards. The lock covers only the bookkeeping.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

#include "geo/map_point.h"
#include "geo/tiles/tile_data.h"

namespace veltrin::mapping {

class Tile {
 public:
  using BeginWriteCallback = std::function<void(Tile&)>;
  using ChangedCallback = std::function<void()>;

  Tile(BeginWriteCallback begin_write_callback, TilePoint point, Segment bytes, uint32_t bits_per_pixel);
  Tile(BeginWriteCallback begin_write_callback, TilePoint point, uint32_t value, uint32_t length,
       uint32_t bits_per_pixel);
  Tile(const Tile&) = delete;
  Tile& operator=(const Tile&) = delete;

  TilePoint point() const { return point_; }
  // The current pixels; a writer may be drawing into them.
  std::shared_ptr<TileData> get_data() const;
  // A buffer only this caller writes into until end_write.
  std::shared_ptr<TileData> begin_write();
  // Gives the buffer back; true when a merge is due.
  bool end_write(const std::shared_ptr<TileData>& buffer);
  // Folds given-back buffers into the data; false while a writer still
  // holds the data or a buffer.
  bool merge();
  // A copy of the current pixels for storing (solid when they are uniform),
  // or null while a writer holds them.
  std::shared_ptr<TileData> copy_data();
  // Called after every merge pass.
  void set_changed_callback(ChangedCallback callback);
  // Write-progress bits shown over the map; changed atomically.
  std::atomic<uint32_t>& status() { return status_; }

 private:
  ChangedCallback changed_callback_;
  BeginWriteCallback begin_write_callback_;
  TilePoint point_;
  mutable std::mutex lock_;
  std::shared_ptr<TileData> data_;
  std::list<std::shared_ptr<TileData>> buffers_;
  bool merge_pending_ = false;
  std::atomic<uint32_t> status_ = 0;
};

}  // namespace veltrin::mapping
