// A field boundary being recorded: the polygons of its shapefile, one ring
// at a time added in map points, and the whole set written again each time
// a ring ends: under a new name beside the old set, then renamed over it.
// The field-map writer, which owns the field folders, deletes an old
// attribute file and hears of the new files. GTK thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geo/map_point.h"
#include "geo/polygon/polygon.h"
#include "geo/tiles/tile_source.h"

namespace veltrin::mapping {
class ShapeFile;
}  // namespace veltrin::mapping

class BoundaryFile {
 public:
  // Points are map points at the zoom of format. shape_file is not owned and
  // must outlive this object.
  BoundaryFile(veltrin::mapping::ShapeFile& shape_file, const veltrin::mapping::TileMapFormat& format);

  // Reads the polygons of the shapefile when it exists, else creates an
  // empty one. False (with a log line) when it can be neither.
  bool open_or_create();
  // Every polygon at the zoom of converter, replacing out.
  void map_polygons(const veltrin::mapping::TileMapFormat& converter,
                    std::vector<veltrin::mapping::MultipartPolygon<veltrin::mapping::MapPoint>>& out) const;

  // Opens a ring of kind kExteriorRing or kInteriorRing (a ring still open
  // is dropped).
  void start_ring(int32_t kind);
  // False (with a log line) while no ring is open.
  bool add_point(veltrin::mapping::MapPoint point);
  // Closes the open ring and writes every polygon; false (with a log line)
  // while no ring is open. A ring of fewer than two points is dropped and
  // nothing is written. False when writing failed; the ring is kept for the
  // next write.
  bool end_ring();
  void cancel_ring();

  // Null while no ring is open.
  const veltrin::mapping::PolygonPart<veltrin::mapping::MapPoint>* open_ring() const {
    return ring_open_ ? &ring_ : nullptr;
  }
  std::size_t polygon_count() const { return polygons_.size(); }

 private:
  // Writes every polygon under a new name in the field folder, then renames
  // it over the old set; the old set stays on any failure.
  bool write_polygons();
  // Every polygon into a new set at stem; false (with a log line) on failure.
  bool write_set(const std::string& stem) const;

  veltrin::mapping::ShapeFile& shape_file_;
  veltrin::mapping::TileMapFormat format_;
  std::vector<veltrin::mapping::MultipartPolygon<veltrin::mapping::LatLon>> polygons_;
  veltrin::mapping::PolygonPart<veltrin::mapping::MapPoint> ring_;
  bool ring_open_ = false;
};
