// Opening tile files: creating missing or empty ones, moving damaged ones
// aside instead of emptying them.
#include "geo/storage/open_tile_map.h"

#include <filesystem>
#include <system_error>

#include "geo/geo_log.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/file_tile_map_header.h"
#include "geo/storage/fstream_segmented_file.h"
#include "geo/storage/read_only_segmented_file.h"
#include "geo/storage/tile_file_links.h"
#include "util/damaged_file.h"

namespace veltrin::mapping {
namespace {

// Each opener builds a header object, attaches it to a file with open or create, and wraps it in a
// FileTileMap only when that succeeded. open_file_tile_map goes through its choices in order:
// create when nothing is stored, open what is there, and otherwise move the file away and create a
// new one. The zoom and depth arguments matter only where a file is created; an existing one is
// opened without them.
constexpr char kOpenFileOperation[] = "veltrin::mapping::open_file_tile_map";

std::shared_ptr<FileTileMap> create_tile_map(const std::string& path, uint16_t zoom, uint16_t bits_per_pixel) {
  auto header = std::make_shared<FileTileMapHeader>();
  if (!header->create(std::make_shared<FStreamSegmentedFile>(path, true), zoom, bits_per_pixel)) return nullptr;
  return std::make_shared<FileTileMap>(header);
}

// Nothing worth keeping: no file, or one of 0 bytes.
bool nothing_stored(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return true;
  // A status that cannot be read, for lack of permission say, is neither not_found nor regular, so
  // the answer is false and the file is not truncated by create_tile_map.
  return std::filesystem::is_regular_file(status) && std::filesystem::file_size(path, error) == 0 && !error;
}

}  // namespace

std::shared_ptr<FileTileMap> open_file_tile_map(const std::string& path, uint16_t zoom, uint16_t bits_per_pixel,
                                                ClockSource& clock) {
  if (nothing_stored(path)) return create_tile_map(path, zoom, bits_per_pixel);
  auto header = std::make_shared<FileTileMapHeader>();
  if (header->open(std::make_shared<FStreamSegmentedFile>(path, false))) return std::make_shared<FileTileMap>(header);
  const std::string aside = keep_damaged_file_aside(path, clock.wall_us());
  // Without a kept copy nothing may be created, since creating truncates whatever is at path.
  if (aside.empty()) return nullptr;
  GEO_LOG_AT(tilemap_logger(), kMapFatal, kOpenFileOperation, __LINE__,
             "TileMap: " << path << ": Moved damaged file to " << aside);
  std::shared_ptr<FileTileMap> map = create_tile_map(path, zoom, bits_per_pixel);
  // The links are told even when map is null, because the old file has already moved.
  if (TileFileLinks* links = tile_file_links()) links->damaged_file_kept(path, aside);
  return map;
}

std::shared_ptr<FileTileMap> create_batched_tile_map(const std::string& path, uint16_t zoom, uint16_t bits_per_pixel) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  auto file = std::make_shared<FStreamSegmentedFile>(path, true);
  auto header = std::make_shared<FileTileMapHeader>();
  // begin_batch has to come first, so that the header create writes is flushed with the batch and
  // not on its own.
  if (!header->begin_batch(*file) || !header->create(file, zoom, bits_per_pixel)) return nullptr;
  return std::make_shared<FileTileMap>(header);
}

std::shared_ptr<FileTileMap> open_read_only_tile_map(const std::string& path) {
  auto header = std::make_shared<FileTileMapHeader>();
  auto file = std::make_shared<ReadOnlySegmentedFile>(std::make_shared<FStreamSegmentedFile>(path, false));
  if (!header->open(file)) return nullptr;
  return std::make_shared<FileTileMap>(header);
}

}  // namespace veltrin::mapping
