// The one object that stands for an open tile file: its header as a
// two-copy record, the live tiles, the free data blocks and the extents.
// Made with make_shared only (its tiles refer back to it weakly). A changed
// tile always goes to a block no committed entry uses; the old block is
// reused only after the header that drops it is written and flushed, so an
// interrupted write leaves the last committed tiles readable. After a failed
// commit the next write first rewrites the whole header, before any block
// the failed one touched can be handed out again. A table more than three
// quarters full is looked up through an index of its slots, brought up to
// date by each change of the table. Within a batch the stores hold the
// header back (begin_batch).
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "geo/storage/slot_index.h"
#include "geo/storage/tile_file_header.h"
#include "geo/storage/transactional.h"
#include "geo/tiles/tile_source.h"
#include "geo/tiles/weak_tile_registry.h"

namespace veltrin::mapping {

class SegmentedFile;
class Tile;
struct TileData;

class FileTileMapHeader : public std::enable_shared_from_this<FileTileMapHeader> {
 public:
  FileTileMapHeader();
  FileTileMapHeader(const FileTileMapHeader&) = delete;
  FileTileMapHeader& operator=(const FileTileMapHeader&) = delete;

  // Attaches to an existing file through a clone of file; repairs what an
  // interrupted write left and writes the whole header back.
  bool open(const std::shared_ptr<SegmentedFile>& file);
  // Writes a new empty header into an emptied file.
  bool create(const std::shared_ptr<SegmentedFile>& file, uint16_t zoom, uint16_t bits_per_pixel);

  // The live tile of point, or one read through handle; null when the table
  // has no slot for it or the depth is unknown. read_failed, when given, is
  // set when a data block could not be read through handle.
  std::shared_ptr<Tile> get_tile(TilePoint point, const std::shared_ptr<SegmentedFile>& handle,
                                 bool* read_failed = nullptr);
  // Stores the tile's current pixels through handle; false while a writer
  // holds them, when it finds no slot, or when a write or flush fails (the
  // header then stays as last committed).
  bool flush_tile(const std::shared_ptr<SegmentedFile>& handle, const std::shared_ptr<Tile>& tile);
  // From here to end_batch every store writes its pixels at once but holds
  // the header's changes back, and nothing is flushed: the file keeps the
  // header it had before the batch, which reaches none of the batch's
  // blocks, so a batch cut short (a killed program, a header let go inside
  // it) leaves the file as it was before. Blocks freed in the batch are
  // reused after its end. A batch may begin before create or open, whose
  // header is then written at once but flushed with the batch. One batch at
  // a time, by the thread that stores; beginning it again changes nothing.
  // False, and no batch, when a header a failed commit left behind cannot
  // be mended first through handle.
  bool begin_batch(SegmentedFile& handle);
  // Writes the whole header through handle after the batch's pixels, when
  // a store held it back, and flushes once; false when that fails (the
  // next store tries again).
  bool end_batch(SegmentedFile& handle);
  // Within a batch, stores the tile at point as every pixel value without
  // its pixels, when nobody holds the tile; false, nothing changed, outside
  // a batch, while the tile is held, or when the store fails.
  bool store_uniform(SegmentedFile& handle, TilePoint point, uint32_t value);
  // Whether the committed slot table holds point or has a free slot for it.
  bool can_store(TilePoint point) const;
  bool list_tiles(std::vector<TilePoint>& points) const;
  TileExtents extents() const;
  void include_point(TilePoint point);
  uint32_t tile_count() const;
  uint32_t data_block_count() const;
  uint16_t year() const;
  uint16_t month() const;
  // Sets year and month to today and writes both.
  bool stamp_date();
  void read_format(TileMapFormat& format) const;
  // A new handle of the header's own file, or null.
  std::shared_ptr<SegmentedFile> new_handle() const;

 private:
  struct PendingBlocks {
    bool took_front = false;
    bool frees_old = false;
    uint32_t old_block = 0;
  };

  uint32_t header_u32(uint32_t offset) const;
  uint16_t header_u16(uint32_t offset) const;
  // The whole record replaced and committed through the own handle.
  bool commit_whole(const uint8_t* bytes);
  // Writes the tracked ranges and flushes; a failure leaves the file's
  // header possibly partly changed, which the next write mends first.
  // Within a batch nothing is written: the header is then behind.
  bool persist(SegmentedFile& file, const ChangeTrackedBase& tracker);
  // Rewrites the whole header through handle when a failed commit or a
  // batch may have left the file's header different from the committed
  // one; then the blocks freed meanwhile may be reused. Nothing within a
  // batch.
  bool bring_file_up_to_date(SegmentedFile& handle);
  Tile* read_tile(TilePoint point, SegmentedFile& handle, bool* read_failed);
  // Stores copy, the pixels of the tile at point (tile_id names its Tile in
  // the log), through handle.
  bool store(SegmentedFile& handle, TilePoint point, const void* tile_id, TileData& copy);
  // durable: the pixels are flushed before the header may reach them.
  bool store_tile_change(ChangeTrackedBase& tracker, SegmentedFile& handle, TilePoint point, const void* tile_id,
                         TileData& copy, bool durable, PendingBlocks& pending);
  void report_no_slot(const char* operation, int line, TilePoint point, const char* text);
  // A write that may change the slot table. The table's generation is odd
  // while one runs, so that no reader indexes a table changing under it.
  bool write_table(const std::function<bool(ChangeTracked<tile_file::header_v12>&)>& modifier,
                   const std::function<bool(const ChangeTracked<tile_file::header_v12>&)>& persist);
  // Whether the slot index is that of the table of generation.
  bool index_follows(uint64_t generation) const;
  // Brings the slot index, when it was that of generation before, to the
  // table a write starting there left (changed_slots, when written).
  void follow_table(uint64_t before, bool written, const std::vector<uint32_t>& changed_slots);
  // The slot of point in a snapshot record taken after the generation read
  // before it: indexed only when no table write began meanwhile.
  int32_t slot_in_snapshot(const uint8_t* record, uint64_t before, TilePoint point) const;
  // The slot of point in record, the table of that settled generation.
  int32_t slot_of(const uint8_t* record, uint64_t generation, TilePoint point) const;
  const void* file_id() const { return file_.get(); }

  std::shared_ptr<SegmentedFile> file_;
  Transactional<tile_file::header_v12> state_;
  WeakTileRegistry live_tiles_;
  std::deque<uint32_t> free_blocks_;
  mutable std::mutex extents_lock_;
  TileExtents extents_;
  std::atomic<bool> slot_failure_reported_ = false;
  std::mutex table_write_lock_;
  std::atomic<uint64_t> table_generation_ = 0;
  mutable std::mutex index_lock_;
  mutable tile_file::SlotIndex index_;
  mutable uint64_t index_generation_ = 1;  // odd: none built
  std::atomic<bool> file_may_differ_ = false;
  std::atomic<bool> in_batch_ = false;
  // Bytes written within a batch and not flushed yet.
  std::atomic<bool> unflushed_ = false;
  // Freed while the file's header may still reach them.
  std::deque<uint32_t> blocks_freed_behind_;
};

}  // namespace veltrin::mapping
