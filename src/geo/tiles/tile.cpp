// Tile check-out, check-in and the merge of extra write buffers. The lock
// covers only the bookkeeping; pixels are drawn, merged and copied outside
// it, guarded by the busy marks.
#include "geo/tiles/tile.h"

#include <utility>

namespace veltrin::mapping {

// Lets several writers draw into one tile at once. begin_write lends out the tile's own data or,
// when that is busy, a spare buffer; end_write gives it back, and merge then folds the spare
// buffers into the data. merge and copy_data take the same busy mark as a writer, so whoever holds
// it can work on the pixels without the lock. A merge that finds the data busy leaves
// merge_pending_ set, and the next end_write reports it.
Tile::Tile(BeginWriteCallback begin_write_callback, TilePoint point, Segment bytes, uint32_t bits_per_pixel)
    : begin_write_callback_(std::move(begin_write_callback)),
      point_(point),
      data_(std::make_shared<TileData>(std::move(bytes), bits_per_pixel)) {}

Tile::Tile(BeginWriteCallback begin_write_callback, TilePoint point, uint32_t value, uint32_t length,
           uint32_t bits_per_pixel)
    : begin_write_callback_(std::move(begin_write_callback)),
      point_(point),
      data_(std::make_shared<TileData>(value, length, bits_per_pixel)) {}

std::shared_ptr<TileData> Tile::get_data() const {
  std::lock_guard<std::mutex> hold(lock_);
  return data_;
}

std::shared_ptr<TileData> Tile::begin_write() {
  // Runs before the lock is taken, because the callback receives this tile and calling one of its
  // locking methods under lock_ would deadlock.
  if (begin_write_callback_) begin_write_callback_(*this);
  std::lock_guard<std::mutex> hold(lock_);
  if (data_->solid) {
    // Readers may hold the solid object: it is replaced, never changed.
    auto bytes = std::make_shared<TileData>(make_segment(data_->segment.length), data_->bits_per_pixel);
    if (data_->value != 0) bytes->fill(data_->value);  // zero-filled already
    data_->replaced.store(true, std::memory_order_release);
    data_ = std::move(bytes);
  }
  if (!data_->busy) {
    data_->busy = true;
    return data_;
  }
  for (const std::shared_ptr<TileData>& buffer : buffers_) {
    if (!buffer->busy) {
      buffer->busy = true;
      return buffer;
    }
  }
  auto buffer = std::make_shared<TileData>(make_segment(data_->segment.length), data_->bits_per_pixel);
  buffer->busy = true;
  buffers_.push_back(buffer);
  return buffer;
}

bool Tile::end_write(const std::shared_ptr<TileData>& buffer) {
  std::lock_guard<std::mutex> hold(lock_);
  buffer->busy = false;
  // Example: A draws in data_, B in a spare buffer. B ends first and gets true, but its merge
  // returns false as A holds data_; A's end_write then gets true too, and A's merge folds B in.
  if (buffer != data_) merge_pending_ = true;
  return merge_pending_;
}

bool Tile::merge() {
  std::shared_ptr<TileData> marked;  // data, held busy by the previous pass
  for (;;) {
    std::list<std::shared_ptr<TileData>> taken;
    ChangedCallback changed;
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (marked) marked->busy = false;
      marked.reset();
      if (!merge_pending_) return true;
      if (data_->busy) return false;
      for (auto it = buffers_.begin(); it != buffers_.end();) {
        // Splicing moves the node to taken, so its successor must be read first.
        auto next = std::next(it);
        if (!(*it)->busy) taken.splice(taken.end(), buffers_, it);
        it = next;
      }
      if (taken.empty()) {
        // Buffers still lent out keep merge_pending_ set, so their end_write asks for another
        // merge.
        if (!buffers_.empty()) return false;
        merge_pending_ = false;
        return true;
      }
      data_->busy = true;
      marked = data_;
      changed = changed_callback_;
    }
    for (const std::shared_ptr<TileData>& buffer : taken) marked->merge(*buffer, nullptr);
    // data_ is still marked busy here, so copy_data called from the callback returns null; the
    // next pass clears the mark.
    if (changed) changed();
  }
}

std::shared_ptr<TileData> Tile::copy_data() {
  std::shared_ptr<TileData> source;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (data_->busy) return nullptr;
    if (data_->solid) {
      auto copy = std::make_shared<TileData>(data_->value, data_->segment.length, data_->bits_per_pixel);
      copy->segment.offset = data_->segment.offset;
      return copy;
    }
    // With the mark set, begin_write hands out spare buffers, so the pixels stay still while they
    // are tested and copied.
    data_->busy = true;
    source = data_;
  }
  // Uniform pixels are copied as a solid tile of their value.
  uint32_t value = 0;
  std::shared_ptr<TileData> copy;
  if (source->is_solid(value)) {
    copy = std::make_shared<TileData>(value, source->segment.length, source->bits_per_pixel);
    copy->segment.offset = source->segment.offset;
  } else {
    Segment bytes =
        source->segment.data != nullptr ? copy_segment(source->segment) : make_segment(source->segment.length);
    bytes.offset = source->segment.offset;
    copy = std::make_shared<TileData>(std::move(bytes), source->bits_per_pixel);
  }
  bool pending;
  {
    std::lock_guard<std::mutex> hold(lock_);
    source->busy = false;
    pending = merge_pending_;
  }
  // A writer that finished while the copy was taken could not merge.
  if (pending) merge();
  return copy;
}

void Tile::set_changed_callback(ChangedCallback callback) {
  std::lock_guard<std::mutex> hold(lock_);
  changed_callback_ = std::move(callback);
}

}  // namespace veltrin::mapping
