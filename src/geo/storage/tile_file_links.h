// What tile storage tells the areas above it: a damaged tile file it kept
// aside. The program installs links that post a system event; without them
// only the log line tells.
#pragma once

#include <atomic>
#include <string>

namespace veltrin::mapping {

class TileFileLinks {
 public:
  virtual ~TileFileLinks() = default;

  // Any thread: the tile file at path did not open; it was moved to
  // kept_path so that a new, empty file can take its place.
  virtual void damaged_file_kept(const std::string& path, const std::string& kept_path) = 0;
};

namespace tile_file_links_detail {
inline std::atomic<TileFileLinks*> installed{nullptr};
}  // namespace tile_file_links_detail

// Null until the program installs links (and in tests that do not).
inline TileFileLinks* tile_file_links() { return tile_file_links_detail::installed.load(std::memory_order_acquire); }
inline void set_tile_file_links(TileFileLinks* links) {
  tile_file_links_detail::installed.store(links, std::memory_order_release);
}

}  // namespace veltrin::mapping
