// A bounded least-recently-used cache of tiles in front of a tile source,
// keeping beside each tile one value its loader made when the tile entered.
// A cache has no lock: one thread uses it at a time. It is itself a tile
// source, so it can stand wherever a source is expected. The storage of all
// its entries is made with the cache: lookups and evictions allocate nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geo/tiles/tile_source.h"

namespace veltrin::mapping {

template <typename V>
class TileCache : public TileSource {
 public:
  struct Entry {
    std::shared_ptr<Tile> tile;
    V value;
  };
  using Loader = std::function<V(const std::shared_ptr<Tile>&)>;
  using EntryCallback = std::function<void(Entry&)>;
  using TileCallback = std::function<void(const std::shared_ptr<Tile>&)>;

  // source must not be null; a capacity below 1 is taken as 1.
  TileCache(std::shared_ptr<TileSource> source, int32_t capacity, Loader loader)
      : TileSource(source->format),
        source_(std::move(source)),
        capacity_(std::max(capacity, 1)),
        loader_(std::move(loader)) {
    make_spares();
  }
  ~TileCache() override { flush(); }
  TileCache(const TileCache&) = delete;
  TileCache& operator=(const TileCache&) = delete;

  // The entry of point, loaded from the source on a miss; null when the
  // source has no tile there. Valid until the next call on the cache.
  Entry* lookup(TilePoint point) {
    // The most recent entry again (as every run of a painted row asks):
    // moving it to the recent end changes nothing.
    if (!entries_.empty() && entries_.back().first == point) {
      const auto newest = std::prev(entries_.end());
      if (mark_ == entries_.end()) mark_ = newest;
      return &newest->second;
    }
    const auto found = index_.find(point);
    if (found != index_.end()) {
      const auto position = found->second;
      if (mark_ == position) ++mark_;
      entries_.splice(entries_.end(), entries_, position);
      if (mark_ == entries_.end()) mark_ = position;
      return &position->second;
    }
    std::shared_ptr<Tile> tile = source_->get_tile(point);
    if (!tile) return nullptr;
    V value = loader_(tile);
    std::optional<Entry> evicted;
    if (entries_.size() >= static_cast<std::size_t>(capacity_)) evicted = release_oldest();
    entries_.splice(entries_.end(), spare_entries_, spare_entries_.begin());
    const auto added = std::prev(entries_.end());
    added->first = point;
    added->second = Entry{tile, std::move(value)};
    typename Index::node_type index_node = std::move(spare_index_.back());
    spare_index_.pop_back();
    index_node.key() = point;
    index_node.mapped() = added;
    index_.insert(std::move(index_node));
    if (mark_ == entries_.end()) mark_ = added;
    if (evicted && on_evict_) on_evict_(*evicted);
    if (on_insert_) on_insert_(tile);
    return &added->second;
  }

  std::shared_ptr<Tile> get_tile(TilePoint point) override {
    Entry* entry = lookup(point);
    return entry != nullptr ? entry->tile : nullptr;
  }

  uint32_t size() const { return static_cast<uint32_t>(entries_.size()); }
  // Whether point is cached; its recency is left as it is.
  bool holds(TilePoint point) const { return index_.contains(point); }
  uint32_t capacity() const { return static_cast<uint32_t>(capacity_); }
  std::shared_ptr<TileSource> source() const { return source_; }
  Loader loader() const { return loader_; }
  EntryCallback on_evict() const { return on_evict_; }

  void set_on_insert(TileCallback callback) { on_insert_ = std::move(callback); }
  void set_on_evict(EntryCallback callback) { on_evict_ = std::move(callback); }
  // Calls callback with the tile of each evicted entry.
  void set_on_evict(TileCallback callback) {
    on_evict_ = [callback = std::move(callback)](Entry& entry) {
      const Entry copy = entry;
      callback(copy.tile);
    };
  }

  // Evicts the least recently used entry; the cache must not be empty. The
  // on-evict callback runs after the entry has left the cache.
  void evict_oldest() {
    Entry evicted = release_oldest();
    if (on_evict_) on_evict_(evicted);
  }
  void evict_oldest_if_any() {
    if (!entries_.empty()) evict_oldest();
  }
  // From here on the mark rests on the oldest entry used since.
  void set_mark() { mark_ = entries_.end(); }
  // Evicts every entry not used since set_mark, oldest first.
  void evict_before_mark() {
    while (!entries_.empty() && entries_.begin() != mark_) evict_oldest();
  }
  void flush() {
    while (!entries_.empty()) evict_oldest();
  }

 protected:
  // Calls visit with every entry, least recently used first.
  template <typename Visit>
  void for_each_entry(Visit visit) {
    for (auto& item : entries_) visit(item.second);
  }

 private:
  // Each entry with the point it is indexed under.
  using EntryList = std::list<std::pair<TilePoint, Entry>>;
  using Index = std::unordered_map<TilePoint, typename EntryList::iterator, TilePointHash>;

  // A list node and an index node for every entry the cache can hold.
  void make_spares() {
    spare_entries_.resize(static_cast<std::size_t>(capacity_));
    index_.reserve(static_cast<std::size_t>(capacity_));
    spare_index_.reserve(static_cast<std::size_t>(capacity_));
    for (int32_t i = 0; i < capacity_; ++i) index_.emplace(TilePoint{static_cast<uint32_t>(i), 0}, entries_.end());
    while (!index_.empty()) spare_index_.push_back(index_.extract(index_.begin()));
  }
  // Takes the least recently used entry out of the cache, which must not be
  // empty, and keeps its nodes as spares.
  Entry release_oldest() {
    const auto oldest = entries_.begin();
    if (mark_ == oldest) ++mark_;
    Entry evicted = std::exchange(oldest->second, Entry{});
    spare_index_.push_back(index_.extract(oldest->first));
    spare_entries_.splice(spare_entries_.end(), entries_, oldest);
    return evicted;
  }

  std::shared_ptr<TileSource> source_;
  EntryList entries_;
  EntryList spare_entries_;
  Index index_;
  std::vector<typename Index::node_type> spare_index_;
  typename EntryList::iterator mark_ = entries_.end();
  int32_t capacity_;
  TileCallback on_insert_;
  EntryCallback on_evict_;
  Loader loader_;
};

}  // namespace veltrin::mapping
