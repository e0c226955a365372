// Opening, creating, reading and storing tiles of a tile file.
#include "geo/storage/file_tile_map_header.h"

#include <time.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "geo/geo_log.h"
#include "geo/storage/segmented_file.h"
#include "geo/tiles/tile.h"
#include "platform/local_time.h"

namespace veltrin::mapping {
namespace {

using tile_file::header_v12;
using tile_file::SlotEntry;

constexpr char kOpenOperation[] = "veltrin::mapping::FileTileMapHeader::open";
constexpr char kCreateOperation[] = "veltrin::mapping::FileTileMapHeader::create";
constexpr char kGetTileOperation[] = "veltrin::mapping::FileTileMapHeader::get_tile";
constexpr char kFlushTileOperation[] = "veltrin::mapping::FileTileMapHeader::flush_tile";

// Tables holding more tiles are looked up through the slot index.
constexpr uint32_t kIndexedTiles = tile_file::kSlotCount / 4 * 3;

// More changed slots than this rebuild the slot index instead.
constexpr std::size_t kIndexUpdateLimit = tile_file::kSlotCount / 8;

// The table slots that changed ranges of a header reach.
std::vector<uint32_t> table_slots_of(const std::vector<ChangedRange>& changes) {
  // The end is exclusive and clipped to the record, and a start before the table is raised to it,
  // as the unsigned subtraction would wrap otherwise. Two bytes that begin on the last byte of
  // slot 0 give first 0 and last 1. Overlapping ranges list a slot more than once.
  std::vector<uint32_t> slots;
  for (const ChangedRange& range : changes) {
    const uint32_t end = std::min(range.offset + range.length, header_v12::kSize);
    if (end <= header_v12::kTableOffset) continue;
    const uint32_t first =
        (std::max(range.offset, header_v12::kTableOffset) - header_v12::kTableOffset) / tile_file::kSlotBytes;
    const uint32_t last = (end - 1 - header_v12::kTableOffset) / tile_file::kSlotBytes;
    for (uint32_t slot = first; slot <= last; ++slot) slots.push_back(slot);
  }
  return slots;
}

// For any other depth read_tile makes no tile and both ways of storing fail before touching the
// table.
bool known_depth(uint32_t bits) { return bits == 1 || bits == 8 || bits == 16 || bits == 32; }

struct LocalDate {
  uint16_t year;
  uint16_t month;
};

// tm_year counts from 1900 and tm_mon from 0, so 100 and 11 become year 2000, month 12.
LocalDate today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  local_time(now, &local);
  return LocalDate{static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint16_t>(local.tm_mon + 1)};
}

}  // namespace

// The message is pasted in without parentheses so that it can carry on the stream chain with its
// own << parts. __LINE__ gives the line of the use, not of this macro.
#define TILE_LOG(level, operation, message) \
  GEO_LOG_AT(tilemap_logger(), level, operation, __LINE__, "TileMap: " << file_id() << message)
#define TILE_AT(point, slot) ": [" << (point).x << "," << (point).y << "] = " << (slot)

// read_tile makes tiles with plain new, so the deleter given here has to be plain delete.
FileTileMapHeader::FileTileMapHeader() : live_tiles_([](Tile* tile) { delete tile; }) {}

// Each call reads the record on its own, so two fields fetched by two calls may come from either
// side of a write. Code that needs them to agree reads both inside one state_.read.
uint32_t FileTileMapHeader::header_u32(uint32_t offset) const {
  uint32_t value = 0;
  state_.read([&](const uint8_t* record) {
    value = load_u32(record, offset);
    return true;
  });
  return value;
}

uint16_t FileTileMapHeader::header_u16(uint32_t offset) const {
  uint16_t value = 0;
  state_.read([&](const uint8_t* record) {
    value = load_u16(record, offset);
    return true;
  });
  return value;
}

// Every change that can touch the table goes through here. The generation is even at rest and odd
// while a write runs: 4 becomes 5 at the start and 6 at the end, and a failed write advances it
// just the same. Lookups compare generations to learn whether the slot index fits the record they
// are reading.
bool FileTileMapHeader::write_table(const std::function<bool(ChangeTracked<header_v12>&)>& modifier,
                                    const std::function<bool(const ChangeTracked<header_v12>&)>& persist) {
  std::lock_guard<std::mutex> writing(table_write_lock_);
  const uint64_t before = table_generation_++;
  std::vector<uint32_t> changed_slots;
  const bool written = state_.write(modifier, [&](const ChangeTracked<header_v12>& tracker) {
    // A failed persist abandons the change, so the slots are collected only after it succeeds.
    if (!persist(tracker)) return false;
    if (index_follows(before)) changed_slots = table_slots_of(tracker.changes());
    return true;
  });
  // Runs before the second increment: while the generation is odd, lookups through
  // slot_in_snapshot scan the record and leave the index alone.
  follow_table(before, written, changed_slots);
  ++table_generation_;
  return written;
}

bool FileTileMapHeader::index_follows(uint64_t generation) const {
  std::lock_guard<std::mutex> hold(index_lock_);
  return index_generation_ == generation;
}

void FileTileMapHeader::follow_table(uint64_t before, bool written, const std::vector<uint32_t>& changed_slots) {
  std::lock_guard<std::mutex> hold(index_lock_);
  // An index of another generation is not brought forward here; slot_of rebuilds it when a lookup
  // next needs it.
  if (index_generation_ != before) return;
  if (written && !changed_slots.empty()) {
    state_.read([&](const uint8_t* record) {
      // commit_whole records the entire header, which lists every slot of the table, so opening or
      // creating a file takes this branch when the index is being followed.
      if (changed_slots.size() > kIndexUpdateLimit) {
        index_.build(record);
      } else {
        index_.update(record, changed_slots);
      }
      return true;
    });
  }
  // This is the number table_generation_ reaches with write_table's second increment: 4 before the
  // write gives 6. A failed write changes no slot but still moves the number, so the index is
  // restamped then too.
  index_generation_ = before + 2;
}

// The caller loads the generation before it enters state_.read. If it is still the same and even,
// no write has begun since, and the index may answer for this record. With 6 then 6 the index may
// be used; with 6 then 7, or 7 then 7, the record itself is searched.
int32_t FileTileMapHeader::slot_in_snapshot(const uint8_t* record, uint64_t before, TilePoint point) const {
  const uint64_t now = table_generation_.load();
  if (now != before || (now & 1) != 0) return tile_file::find_slot(record, point.x, point.y);
  return slot_of(record, now, point);
}

// A negative result means no slot is to be had. Other results may name an unused slot, which
// read_tile shows as a blank tile and a store claims. The generation passed must be that of the
// record passed, or an index built here would be stamped wrongly.
int32_t FileTileMapHeader::slot_of(const uint8_t* record, uint64_t generation, TilePoint point) const {
  if (load_u32(record, header_v12::kTileCountOffset) <= kIndexedTiles) {
    return tile_file::find_slot(record, point.x, point.y);
  }
  std::lock_guard<std::mutex> hold(index_lock_);
  // The index is built lazily, by the first lookup that finds it at another generation, and under
  // the lock so that lookups on other threads wait for the finished one.
  if (index_generation_ != generation) {
    index_.build(record);
    index_generation_ = generation;
  }
  return index_.find(point.x, point.y);
}

// The bytes must span a full header, as replace_all copies the record's whole size. file_ must
// already be set, because the header is written through it.
bool FileTileMapHeader::commit_whole(const uint8_t* bytes) {
  return write_table(
      [bytes](ChangeTracked<header_v12>& tracker) {
        tracker.replace_all(bytes);
        return true;
      },
      [this](const ChangeTracked<header_v12>& tracker) {
        if (!in_batch_) return persist(*file_, tracker);
        // A file created or opened within a batch gets its header at once,
        // so that it reads whole, but unflushed as the rest of the batch.
        unflushed_ = true;
        return tracker.write_changes(*file_);
      });
}

// Returning true within a batch lets the change be committed in memory while the file keeps its
// earlier header. Outside a batch a failure may leave some ranges written and others not, so the
// flag makes the next store rewrite the header whole.
bool FileTileMapHeader::persist(SegmentedFile& file, const ChangeTrackedBase& tracker) {
  if (in_batch_) {
    file_may_differ_ = true;  // written whole at the batch's end
    return true;
  }
  if (tracker.write_changes(file) && file.flush()) return true;
  file_may_differ_ = true;
  return false;
}

bool FileTileMapHeader::bring_file_up_to_date(SegmentedFile& handle) {
  if (!file_may_differ_ || in_batch_) return true;
  return state_.write(
      [](ChangeTracked<header_v12>& tracker) {
        // No byte is altered; marking the whole record makes persist write all of it, whichever
        // ranges went missing before.
        tracker.mark_changed(tracker.record(), header_v12::kSize);
        return true;
      },
      [this, &handle](const ChangeTracked<header_v12>& tracker) {
        if (!persist(handle, tracker)) return false;
        file_may_differ_ = false;
        unflushed_ = false;
        // Until this write the file's header could still point at these blocks. Now it no longer
        // does, so they may be given out again.
        free_blocks_.insert(free_blocks_.end(), blocks_freed_behind_.begin(), blocks_freed_behind_.end());
        blocks_freed_behind_.clear();
        return true;
      });
}

// Batches do not nest: a second begin succeeds without being counted, and the first end_batch
// closes the batch.
bool FileTileMapHeader::begin_batch(SegmentedFile& handle) {
  if (in_batch_) return true;
  // What a failed commit left in the file is mended first, so that within
  // the batch the file's header differs from the committed one only by the
  // batch's own stores.
  if (!bring_file_up_to_date(handle)) return false;
  in_batch_ = true;
  return true;
}

bool FileTileMapHeader::end_batch(SegmentedFile& handle) {
  // Cleared first, because persist and bring_file_up_to_date put off all header writing while it
  // is set.
  in_batch_ = false;
  // The full header write ends in a flush of its own. If it fails, file_may_differ_ stays set and
  // a later store or batch tries again.
  if (file_may_differ_) return bring_file_up_to_date(handle);
  // Reached with no header change waiting. A file created in the batch with nothing stored in it,
  // for example, needs only the flush.
  if (!unflushed_) return true;
  if (!handle.flush()) return false;
  unflushed_ = false;
  return true;
}

// Works on a private copy of the header: upgrade, repair and the free list are settled there
// before commit_whole publishes it. A wrong magic number or version is refused after reading eight
// bytes.
bool FileTileMapHeader::open(const std::shared_ptr<SegmentedFile>& file) {
  if (!file) return false;
  file_ = file->clone();
  if (!file_) return false;
  TILE_LOG(kMapInfo, kOpenOperation, ": Opening file");
  Segment start;
  if (!file_->read(0, 8, start) || load_u32(start.data, header_v12::kMagicOffset) != tile_file::kMagic) return false;
  const uint32_t version = load_u32(start.data, header_v12::kVersionOffset);
  if (version != tile_file::kVersion && version != tile_file::kVersion11) return false;
  if (version == tile_file::kVersion11) TILE_LOG(kMapInfo, kOpenOperation, ": Upgrading from version 11");
  Segment stored;
  if (!file_->read(0, header_v12::kSize, stored)) return false;
  // The upgrade reads from the stored bytes and writes into this copy, so the two must be separate
  // buffers.
  std::vector<uint8_t> header(stored.data, stored.data + header_v12::kSize);
  if (version == tile_file::kVersion11 && !tile_file::upgrade_from_v11(stored.data, header.data())) return false;

  const uint32_t bits = load_u16(header.data(), header_v12::kBitsPerPixelOffset);
  // Repair comes before the free blocks are collected and the extents read, so that both are taken
  // from the mended header.
  tile_file::repair_on_open(header.data(), tile_bytes(bits));
  std::vector<uint32_t> free_blocks;
  tile_file::collect_free_segments(header.data(), free_blocks);
  free_blocks_.assign(free_blocks.begin(), free_blocks.end());
  {
    std::lock_guard<std::mutex> hold(extents_lock_);
    // A file without tiles starts with empty extents, whatever bounds its header holds.
    extents_.make_empty();
    if (load_u32(header.data(), header_v12::kTileCountOffset) > 0) {
      // Repair leaves min <= max on each axis.
      extents_ = TileExtents{
          TilePoint{load_u32(header.data(), header_v12::kMinXOffset), load_u32(header.data(), header_v12::kMinYOffset)},
          TilePoint{load_u32(header.data(), header_v12::kMaxXOffset),
                    load_u32(header.data(), header_v12::kMaxYOffset)}};
    }
  }
  slot_failure_reported_ = false;
  return commit_whole(header.data());
}

// Fields not set below stay zero, among them the tile and block counts. The depth is stored as
// given and must be 1, 8, 16 or 32, since tiles of other depths can be neither read nor stored.
bool FileTileMapHeader::create(const std::shared_ptr<SegmentedFile>& file, uint16_t zoom, uint16_t bits_per_pixel) {
  if (!file) return false;
  file_ = file->clone();
  if (!file_) return false;
  TILE_LOG(kMapInfo, kCreateOperation, ": Creating new");
  std::vector<uint8_t> header(header_v12::kSize, 0);
  store_u32(header.data(), header_v12::kMagicOffset, tile_file::kMagic);
  store_u32(header.data(), header_v12::kVersionOffset, tile_file::kVersion);
  store_u16(header.data(), header_v12::kZoomOffset, zoom);
  store_u16(header.data(), header_v12::kBitsPerPixelOffset, bits_per_pixel);
  const LocalDate date = today();
  store_u16(header.data(), header_v12::kMonthOffset, date.month);
  store_u16(header.data(), header_v12::kYearOffset, date.year);
  slot_failure_reported_ = false;
  return commit_whole(header.data());
}

void FileTileMapHeader::report_no_slot(const char* operation, int line, TilePoint point, const char* text) {
  // The exchange lets one thread through, so a full table is logged once and not for each tile
  // refused, until open or create resets the flag.
  if (slot_failure_reported_.exchange(true)) return;
  GEO_LOG_AT(tilemap_logger(), kMapFatal, operation, line,
             "TileMap: " << file_id() << ": [" << point.x << "," << point.y << text);
}

// Reads go through the caller's handle, not file_. read_failed is only ever set to true, so the
// caller has to clear it beforehand.
std::shared_ptr<Tile> FileTileMapHeader::get_tile(TilePoint point, const std::shared_ptr<SegmentedFile>& handle,
                                                  bool* read_failed) {
  if (!handle) return nullptr;
  return live_tiles_.get(point, [&](TilePoint at) { return read_tile(at, *handle, read_failed); });
}

Tile* FileTileMapHeader::read_tile(TilePoint point, SegmentedFile& handle, bool* read_failed) {
  Tile* made = nullptr;
  // Loaded before the record is read: slot_in_snapshot relies on that order to notice a write that
  // starts in between.
  const uint64_t before = table_generation_.load();
  state_.read([&](const uint8_t* record) {
    const uint32_t bits = load_u16(record, header_v12::kBitsPerPixelOffset);
    if (!known_depth(bits)) return false;
    const uint32_t block_size = tile_bytes(bits);
    const int32_t slot = slot_in_snapshot(record, before, point);
    if (slot < 0) {
      report_no_slot(kGetTileOperation, __LINE__, point, "]: Out of tile indexes, failing");
      return false;
    }
    // The callback holds the header weakly, so a tile does not keep it alive and, once it is gone,
    // widens nothing. weak_from_this needs the header to be owned by a shared_ptr.
    std::weak_ptr<FileTileMapHeader> owner = weak_from_this();
    auto widen = [owner](Tile& drawn) {
      if (std::shared_ptr<FileTileMapHeader> header = owner.lock()) header->include_point(drawn.point());
    };
    const SlotEntry entry = tile_file::read_slot(record, static_cast<uint32_t>(slot));
    // Reading a tile that was never stored claims no slot; the table changes only when the tile is
    // stored.
    if (!entry.used) {
      made = new Tile(widen, point, 0u, block_size, bits);
      TILE_LOG(kMapDebug, kGetTileOperation,
               TILE_AT(point, slot) << ": Unallocated, returning white @ " << static_cast<const void*>(made));
      return true;
    }
    if (entry.solid) {
      made = new Tile(widen, point, entry.content, block_size, bits);
      TILE_LOG(kMapDebug, kGetTileOperation,
               TILE_AT(point, slot) << ": Solid " << entry.content << " @ " << static_cast<const void*>(made));
      return true;
    }
    // For a solid entry content is the pixel value, here it is a block number. Blocks follow the
    // header without gaps, so block 3 starts three block sizes after it. The 64-bit product keeps
    // a large number from wrapping before the range check.
    const uint64_t offset = header_v12::kSize + uint64_t{entry.content} * block_size;
    Segment bytes;
    // The handle takes 32-bit offsets. A block that ends exactly at 4 GiB still passes, as its
    // start fits.
    if (offset + block_size <= (uint64_t{1} << 32)) {
      if (handle.read(static_cast<uint32_t>(offset), block_size, bytes)) {
        made = new Tile(widen, point, bytes, bits);
        TILE_LOG(kMapDebug, kGetTileOperation, TILE_AT(point, slot) << ": Data @ " << static_cast<const void*>(made));
        return true;
      }
      // Set only when the read itself failed. A block number out of range would fail on a fresh
      // handle too, so it does not ask for one.
      if (read_failed != nullptr) *read_failed = true;
    }
    made = new Tile(widen, point, 0u, block_size, bits);
    TILE_LOG(kMapFatal, kGetTileOperation,
             TILE_AT(point, slot) << ": Missing data @ " << static_cast<const void*>(made));
    return true;
  });
  return made;
}

bool FileTileMapHeader::flush_tile(const std::shared_ptr<SegmentedFile>& handle, const std::shared_ptr<Tile>& tile) {
  if (!handle || !tile) return false;
  const uint32_t bits = header_u16(header_v12::kBitsPerPixelOffset);
  if (!known_depth(bits)) return false;
  std::shared_ptr<TileData> copy = tile->copy_data();
  // store_tile_change takes the block size from the copy's length, so a tile of another size would
  // be placed by the wrong step and land on other tiles' blocks.
  if (!copy || copy->bits_per_pixel != bits || copy->segment.length != tile_bytes(bits)) return false;
  return store(*handle, tile->point(), tile.get(), *copy);
}

bool FileTileMapHeader::store_uniform(SegmentedFile& handle, TilePoint point, uint32_t value) {
  // A point that live_tiles_ holds is refused, as this path changes the table without touching the
  // pixels of a tile object.
  if (!in_batch_ || live_tiles_.holds(point)) return false;
  const uint32_t bits = header_u16(header_v12::kBitsPerPixelOffset);
  if (!known_depth(bits)) return false;
  // A stand-alone uniform tile lets this share the path of ordinary stores. The null id passed
  // below appears only in log lines.
  TileData uniform(value, tile_bytes(bits), bits);
  return store(handle, point, nullptr, uniform);
}

bool FileTileMapHeader::store(SegmentedFile& handle, TilePoint point, const void* tile_id, TileData& copy) {
  if (!bring_file_up_to_date(handle)) return false;
  const bool durable = !in_batch_;
  // The modifier only notes which block it took and which it gives up. The free list changes after
  // persist succeeds, so an abandoned store leaves it as it was.
  PendingBlocks pending;
  return write_table(
      [&](ChangeTracked<header_v12>& tracker) {
        return store_tile_change(tracker, handle, point, tile_id, copy, durable, pending);
      },
      [&](const ChangeTracked<header_v12>& tracker) {
        if (!persist(handle, tracker)) return false;
        // Committed: only now may the blocks change hands, and a block the
        // file's header may still reach only once it no longer can.
        if (pending.took_front) free_blocks_.pop_front();
        if (pending.frees_old) (durable ? free_blocks_ : blocks_freed_behind_).push_back(pending.old_block);
        return true;
      });
}

// Edits the working record for one tile; returning false abandons the edit. New pixels never go
// over the tile's present block but into another one, so the committed header keeps pointing at
// intact data if the store fails halfway.
bool FileTileMapHeader::store_tile_change(ChangeTrackedBase& tracker, SegmentedFile& handle, TilePoint point,
                                          const void* tile_id, TileData& copy, bool durable, PendingBlocks& pending) {
  const uint8_t* record = tracker.record();
  // Inside write_table: the working record is the table of the generation
  // before the one this write made odd.
  const int32_t found = slot_of(record, table_generation_.load() - 1, point);
  if (found < 0) {
    report_no_slot(kFlushTileOperation, __LINE__, point, "]: Failed to find tile index for write");
    return false;
  }
  const auto slot = static_cast<uint32_t>(found);
  const uint32_t block_size = copy.segment.length;
  const SlotEntry old = tile_file::read_slot(record, slot);
  const uint32_t tiles = load_u32(record, header_v12::kTileCountOffset);
  SlotEntry entry = old;
  if (!old.used) entry = SlotEntry{true, true, point.x, point.y, 0, 0};
  // The old block is given up whether the tile gets a new block, turns solid or goes blank.
  if (old.used && !old.solid) {
    pending.frees_old = true;
    pending.old_block = old.content;
  }

  uint32_t value = 0;
  const bool uniform = copy.is_solid(value);
  if (!uniform) {
    uint32_t block;
    if (!free_blocks_.empty()) {
      // Only looked at here; store pops it once the header is committed.
      block = free_blocks_.front();
      pending.took_front = true;
    } else {
      // The block count is also the number of the next new block: with a count of 5 the tile gets
      // block 5 and the count becomes 6.
      block = load_u32(record, header_v12::kDataBlockCountOffset);
      if (block >= tile_file::addressable_blocks(block_size)) return false;
      tracker.set_u32(header_v12::kDataBlockCountOffset, block + 1);
    }
    TILE_LOG(kMapDebug, kFlushTileOperation,
             TILE_AT(point, slot) << ": Allocated data index " << block << " @ " << tile_id);
    copy.segment.offset = header_v12::kSize + block * block_size;
    // The pixels are written (and durable, unless batched) before any
    // header range points at them.
    if (!handle.write(copy.segment) || (durable && !handle.flush())) return false;
    // The pixels may not be on the medium yet, so end_batch must flush even if no header write is
    // waiting.
    if (!durable) unflushed_ = true;
    TILE_LOG(kMapDebug, kFlushTileOperation,
             TILE_AT(point, slot) << ": Stored tile data " << block << " @ " << tile_id);
    entry.solid = false;
    entry.content = block;
  } else if (value != 0) {
    entry.solid = true;
    entry.content = value;
    TILE_LOG(kMapDebug, kFlushTileOperation,
             TILE_AT(point, slot) << ": Storing solid tile " << value << " @ " << tile_id);
  }
  if (pending.frees_old) {
    TILE_LOG(kMapDebug, kFlushTileOperation,
             TILE_AT(point, slot) << ": Released data index " << pending.old_block << " @ " << tile_id);
  }

  // An unused slot already reads as value 0, so a blank tile is stored by freeing its slot. If it
  // had none, the table and the count stay as they are.
  if (uniform && value == 0) {
    if (old.used) {
      tile_file::free_slot(tracker, slot);
      tracker.set_u32(header_v12::kTileCountOffset, tiles - 1);
    }
    TILE_LOG(kMapDebug, kFlushTileOperation,
             TILE_AT(point, slot) << ": Not storing completely white tile @ " << tile_id);
  } else {
    uint8_t bytes[tile_file::kSlotBytes];
    entry.encode(bytes);
    // Storing a solid tile again with the same value yields the same bytes, and set_bytes then
    // records nothing.
    tracker.set_bytes(tile_file::slot_offset(slot), bytes, tile_file::kSlotBytes);
    if (!old.used) {
      tracker.set_u32(header_v12::kTileCountOffset, tiles + 1);
      TILE_LOG(kMapDebug, kFlushTileOperation, TILE_AT(point, slot) << ": Marked as in-use @ " << tile_id);
    }
  }

  TileExtents extents;
  {
    // Copied under the lock so that the four bounds written below belong together. They include
    // what include_point added since the last store, and they do not shrink when a tile is freed.
    std::lock_guard<std::mutex> hold(extents_lock_);
    extents_.include(point);
    extents = extents_;
  }
  tracker.set_u32(header_v12::kMinXOffset, extents.min.x);
  tracker.set_u32(header_v12::kMinYOffset, extents.min.y);
  tracker.set_u32(header_v12::kMaxXOffset, extents.max.x);
  tracker.set_u32(header_v12::kMaxYOffset, extents.max.y);
  return true;
}

// True both for a tile already in the table and for one that could still claim a slot. It does not
// tell whether a data block is left for the pixels.
bool FileTileMapHeader::can_store(TilePoint point) const {
  const uint64_t before = table_generation_.load();
  return state_.read([&](const uint8_t* record) { return slot_in_snapshot(record, before, point) >= 0; });
}

// Appends to what the vector already holds, in table order. All slots are visited, since used ones
// need not be adjacent.
bool FileTileMapHeader::list_tiles(std::vector<TilePoint>& points) const {
  return state_.read([&points](const uint8_t* record) {
    points.reserve(points.size() + load_u32(record, header_v12::kTileCountOffset));
    for (uint32_t slot = 0; slot < tile_file::kSlotCount; ++slot) {
      const SlotEntry entry = tile_file::read_slot(record, slot);
      if (entry.used) points.push_back(TilePoint{entry.x, entry.y});
    }
    return true;
  });
}

// These are the bounds held in memory, which may be wider than the header's until the next store
// writes them.
TileExtents FileTileMapHeader::extents() const {
  std::lock_guard<std::mutex> hold(extents_lock_);
  return extents_;
}

void FileTileMapHeader::include_point(TilePoint point) {
  std::lock_guard<std::mutex> hold(extents_lock_);
  extents_.include(point);
}

uint32_t FileTileMapHeader::tile_count() const { return header_u32(header_v12::kTileCountOffset); }

// Counts the blocks laid out after the header, including freed ones waiting for reuse: a store
// raises it only when it appends a block, and freeing one does not lower it.
uint32_t FileTileMapHeader::data_block_count() const { return header_u32(header_v12::kDataBlockCountOffset); }

uint16_t FileTileMapHeader::year() const { return header_u16(header_v12::kYearOffset); }

uint16_t FileTileMapHeader::month() const { return header_u16(header_v12::kMonthOffset); }

// No slot changes, so this bypasses write_table and the index stays valid. Within a batch the date
// reaches the file with end_batch.
bool FileTileMapHeader::stamp_date() {
  if (!file_ || !bring_file_up_to_date(*file_)) return false;
  const LocalDate date = today();
  return state_.write(
      [&date](ChangeTracked<header_v12>& tracker) {
        // Both fields are written even when they already hold the date.
        store_u16(tracker.writable(), header_v12::kYearOffset, date.year);
        // store_u16 goes past the tracker, so without this mark the new year would reach neither
        // the other copy nor the file.
        tracker.mark_changed(tracker.record() + header_v12::kYearOffset, 2);
        store_u16(tracker.writable(), header_v12::kMonthOffset, date.month);
        tracker.mark_changed(tracker.record() + header_v12::kMonthOffset, 2);
        return true;
      },
      [this](const ChangeTracked<header_v12>& tracker) { return persist(*file_, tracker); });
}

// Turns the stored depth into the number from_pixel_type takes, 16 bits giving 5 for example. With
// an unknown depth the caller's format is left as it was.
void FileTileMapHeader::read_format(TileMapFormat& format) const {
  state_.read([&format](const uint8_t* record) {
    const uint32_t zoom = load_u16(record, header_v12::kZoomOffset);
    switch (load_u16(record, header_v12::kBitsPerPixelOffset)) {
      case 1:
        format = TileMapFormat::from_pixel_type(1, zoom);
        break;
      case 8:
        format = TileMapFormat::from_pixel_type(2, zoom);
        break;
      case 16:
        format = TileMapFormat::from_pixel_type(5, zoom);
        break;
      case 32:
        format = TileMapFormat::from_pixel_type(4, zoom);
        break;
      default:
        break;
    }
    return true;
  });
}

// Null until open or create has set file_. Each handle is a clone, so a failure on one map's
// handle is mended by asking for another.
std::shared_ptr<SegmentedFile> FileTileMapHeader::new_handle() const { return file_ ? file_->clone() : nullptr; }

}  // namespace veltrin::mapping
