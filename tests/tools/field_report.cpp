// Reports what a field's folder holds, for the end-to-end tests: each
// field-map data file with its format, its records and those recorded while
// planting, and each tile map with its tiles and the positions its set
// pixels cover. Reads through the program's own readers.
//
//   orv_field_report FIELD_FOLDER
//   orv_field_report --seeds RECORDING
//
// Lines: "field_map NAME format=F records=N planting=P lat=MIN..MAX lon=MIN..MAX"
//        "tile_map NAME tiles=T pixels=N lat=MIN..MAX lon=MIN..MAX"
// With --seeds, one line on what a recording (a simulation file) plants
// while its planter plants: its rows and row spacing from its
// configuration, the mean speed of its locations, the seeds of its rows
// over the rows' counting time, and the mean percents its rows report:
//        "seeds rows=R row_spacing_in=S speed_mph=V seeds=N row_seconds=T
//         skips_pct=K doubles_pct=D moderate_pct=M severe_pct=E"
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "config/field_data/configuration_keys.h"
#include "fieldmap/field_map_parser.h"
#include "fieldmap/field_map_record_stream.h"
#include "fieldmap/planting_log_data.h"
#include "geo/map_point.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "geo/tiles/tile.h"
#include "geo/tiles/tile_data.h"

namespace {

namespace fs = std::filesystem;
using veltrin::mapping::kTileSide;

// Files from this format on are read as FieldMapDataSet messages through FieldMapRecordStream;
// lower formats go through the parser's read_record.
constexpr int kRecordFileFormat = 30;

// Starts inside out, with each minimum at the largest double and each maximum at the lowest, so
// the first included position sets all four bounds. A minimum still above its maximum therefore
// means that nothing was included.
struct Extent {
  double lat_min = std::numeric_limits<double>::max();
  double lat_max = std::numeric_limits<double>::lowest();
  double lon_min = std::numeric_limits<double>::max();
  double lon_max = std::numeric_limits<double>::lowest();

  void include(double latitude, double longitude) {
    lat_min = std::min(lat_min, latitude);
    lat_max = std::max(lat_max, latitude);
    lon_min = std::min(lon_min, longitude);
    lon_max = std::max(lon_max, longitude);
  }
  // Ends the line its caller has begun, newline included, so it must be the last thing printed for
  // a file.
  void print() const {
    if (lat_min > lat_max) {
      std::printf(" lat=none lon=none\n");
    } else {
      std::printf(" lat=%.7f..%.7f lon=%.7f..%.7f\n", lat_min, lat_max, lon_min, lon_max);
    }
  }
};

// first_record is the byte position just after the header, as the parser left it. If the stream
// cannot be opened, the line is still printed, with zero counts and no extent.
void report_record_file(const fs::path& path, int64_t first_record) {
  FieldMapRecordStream stream;
  veltrin::protobuf::FieldMapDataSet set;
  long records = 0;
  long planting = 0;
  Extent extent;
  if (stream.open(path.string(), first_record)) {
    // A status other than kRecord ends the reading, and the counts gathered so far are reported.
    while (stream.next(set) == FieldMapRecordStream::Status::kRecord) {
      ++records;
      // A record can hold several locations and planting counts locations, so it can exceed
      // records: one record with five planting locations adds 1 and 5.
      for (const auto& location : set.location()) {
        if (!location.status().system_planting()) continue;
        ++planting;
        extent.include(location.gps().location().latitude(), location.gps().location().longitude());
      }
    }
  }
  std::printf("field_map %s format=%d records=%ld planting=%ld", path.filename().c_str(), kRecordFileFormat, records,
              planting);
  extent.print();
}

void report_field_map(const fs::path& path) {
  FieldMapParser parser(path.string(), FieldMapParser::kPlanting, FieldMapParser::kUnknownVersion, 0);
  FieldMapConfigHolder holder;
  int format = 0;
  if (parser.open() != 1 || parser.read_header(holder, &format, nullptr, nullptr, nullptr) != 1) {
    std::printf("field_map %s unreadable\n", path.filename().c_str());
    return;
  }
  if (format >= kRecordFileFormat) {
    // The position is taken while the parser is still open and handed on, so the stream starts at
    // the first record without reading the header again.
    const int64_t first_record = parser.position();
    parser.close();
    report_record_file(path, first_record);
    return;
  }
  long records = 0;
  long planting = 0;
  Extent extent;
  auto record = std::make_unique<planting_log_data_t>();
  // read_record takes the offset by address, so it is set back to 0 before each further read.
  for (int64_t offset = 0; parser.read_record(record.get(), 1, &offset) == 1; offset = 0) {
    ++records;
    // Bit 0 of the status marks a record made while planting; the other bits are ignored here.
    if ((record->planting_status & 1u) == 0) continue;
    ++planting;
    extent.include(record->latitude, record->longitude);
  }
  std::printf("field_map %s format=%d records=%ld planting=%ld", path.filename().c_str(), format, records, planting);
  extent.print();
}

void report_tile_map(const fs::path& path) {
  const auto map = veltrin::mapping::open_read_only_tile_map(path.string());
  if (!map) {
    std::printf("tile_map %s unreadable\n", path.filename().c_str());
    return;
  }
  const uint32_t zoom = map->format.zoom;
  const uint32_t bits = map->format.bits_per_pixel;
  std::vector<veltrin::mapping::TilePoint> points;
  map->list_tiles(points);
  long pixels = 0;
  long tiles = 0;
  // The set pixels' smallest and largest columns and rows: positions grow
  // eastward with the column and southward with the row.
  uint32_t first_x = UINT32_MAX;
  uint32_t first_y = UINT32_MAX;
  uint32_t last_x = 0;
  uint32_t last_y = 0;
  // Takes inclusive corners, so a single pixel passes the same point twice.
  const auto include = [&](uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    first_x = std::min(first_x, x0);
    first_y = std::min(first_y, y0);
    last_x = std::max(last_x, x1);
    last_y = std::max(last_y, y1);
  };
  for (const veltrin::mapping::TilePoint& point : points) {
    const std::shared_ptr<veltrin::mapping::Tile> tile = map->get_tile(point);
    const std::shared_ptr<veltrin::mapping::TileData> data = tile ? tile->get_data() : nullptr;
    // A listed tile whose data cannot be had is left out of the tile count too.
    if (!data) continue;
    ++tiles;
    const uint32_t x = point.x * kTileSide;
    const uint32_t y = point.y * kTileSide;
    uint32_t solid_value = 0;
    // A solid tile has one value for all its pixels, so it is counted whole without reading them.
    // With value 0 it still counts as a tile but adds no pixels and does not widen the bounds.
    if (data->is_solid(solid_value)) {
      if (solid_value == 0) continue;
      pixels += kTileSide * kTileSide;
      include(x, y, x + kTileSide - 1, y + kTileSide - 1);
      continue;
    }
    for (uint32_t index = 0; index < kTileSide * kTileSide; ++index) {
      if (veltrin::mapping::read_tile_pixel(*data, index, bits) == 0) continue;
      ++pixels;
      // Pixels are stored row by row: index kTileSide + 2 is column 2 of row 1, added to the
      // tile's own first column and row.
      include(x + index % kTileSide, y + index / kTileSide, x + index % kTileSide, y + index / kTileSide);
    }
  }
  Extent extent;
  // Without a set pixel the first column and row are still UINT32_MAX, which is no position, so
  // the extent stays empty and prints as none.
  if (pixels > 0) {
    // Two opposite corners are enough. The first is the north-west one and so gives the largest
    // latitude, but include sorts out minimum and maximum itself.
    for (const veltrin::mapping::MapPoint corner : {veltrin::mapping::MapPoint{first_x, first_y},
                                                    veltrin::mapping::MapPoint{last_x, last_y}}) {
      const veltrin::mapping::LatLon position = veltrin::mapping::pixel_to_lat_lon(corner, zoom);
      extent.include(position.latitude, position.longitude);
    }
  }
  std::printf("tile_map %s tiles=%ld pixels=%ld", path.filename().c_str(), tiles, pixels);
  extent.print();
}

// Gives the exit status for main: 0 once the line is printed, 1 if the file is no recording or
// cannot be streamed. The holder keeps the planter configuration for the final line, after the
// parser has been closed.
int report_seeds(const fs::path& path) {
  FieldMapParser parser(path.string(), FieldMapParser::kPlanting, FieldMapParser::kUnknownVersion, 0);
  FieldMapConfigHolder holder;
  int format = 0;
  // The order matters: the header is read only from an opened file, and format and planter mean
  // something only after the header was read.
  if (parser.open() != 1 || parser.read_header(holder, &format, nullptr, nullptr, nullptr) != 1 ||
      format < kRecordFileFormat || holder.planter == nullptr) {
    std::fprintf(stderr, "%s: not a recording\n", path.c_str());
    return 1;
  }
  const int64_t first_record = parser.position();
  parser.close();
  FieldMapRecordStream stream;
  if (!stream.open(path.string(), first_record)) return 1;
  veltrin::protobuf::FieldMapDataSet set;
  double speed_sum = 0.0;
  long locations = 0;
  double seeds = 0.0;
  double row_seconds = 0.0;
  long rows_seen = 0;
  double quality[4] = {};
  while (stream.next(set) == FieldMapRecordStream::Status::kRecord) {
    // Seed records have no planting status of their own in this check, so a data set's seeds count
    // only if at least one of its locations was planting.
    bool planting = false;
    for (const auto& location : set.location()) {
      if (!location.status().system_planting()) continue;
      planting = true;
      speed_sum += location.radar_speed_x1000() / 1000.0;
      ++locations;
    }
    if (!planting) continue;
    for (const auto& record : set.seeds()) {
      for (const auto& row : record.row()) {
        if (!row.row_planting()) continue;
        seeds += row.new_seeds();
        row_seconds += row.new_seed_time_msec() / 1000.0;
        quality[0] += row.skips_pct_x10() / 10.0;
        quality[1] += row.doubles_pct_x10() / 10.0;
        quality[2] += row.misplaced_moderate_pct_x10() / 10.0;
        quality[3] += row.misplaced_severe_pct_x10() / 10.0;
        ++rows_seen;
      }
    }
  }
  // Each planting row of each record weighs the same, however many seeds it had: skips of 25 and
  // 35 tenths add 2.5 and 3.5, and times 1/2 give 3.0. With no rows the factor is 0, so the means
  // print as 0 instead of dividing by zero.
  const double per_row = rows_seen > 0 ? 1.0 / static_cast<double>(rows_seen) : 0.0;
  std::printf(
      "seeds rows=%u row_spacing_in=%.3f speed_mph=%.4f seeds=%.0f row_seconds=%.3f skips_pct=%.3f "
      "doubles_pct=%.3f moderate_pct=%.3f severe_pct=%.3f\n",
      holder.planter->planter().num_rows(), static_cast<double>(holder.planter->planter().effective_row_spacing()),
      locations > 0 ? speed_sum / static_cast<double>(locations) : 0.0, seeds, row_seconds, quality[0] * per_row,
      quality[1] * per_row, quality[2] * per_row, quality[3] * per_row);
  return 0;
}

}  // namespace

// Exits with 2 for a wrong command line and 1 for a folder that cannot be read. A single
// unreadable file only gets an unreadable line and leaves the status at 0.
int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--seeds") return report_seeds(argv[2]);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FIELD_FOLDER | --seeds RECORDING\n", argv[0]);
    return 2;
  }
  std::error_code error;
  std::vector<fs::path> files;
  // With an error code given, a folder that cannot be opened yields an end iterator instead of
  // throwing, so the loop does nothing and the error is checked after it.
  for (const fs::directory_entry& entry : fs::directory_iterator(argv[1], error)) files.push_back(entry.path());
  if (error) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  // Directory order is unspecified; sorting keeps the report's lines in the same order from run to
  // run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    // rfind with position 0 matches only at the start of the name, so this is a prefix test.
    if (name.rfind("field_map_", 0) == 0 && file.extension() == ".dat") report_field_map(file);
    if (file.extension() == ".tm") report_tile_map(file);
  }
  return 0;
}
