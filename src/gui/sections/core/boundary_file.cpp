/*
 * Records boundary rings and keeps the shapefile set on disk in step with them. Existing polygons
 * are loaded first; then a ring is started, given points and ended, which closes it, orients it,
 * converts it to latitude and longitude and stores it as a polygon of its own. Each stored ring
 * leads to a full rewrite of the set from polygons_. The ring_open_ flag guards the order of
 * calls: a point or an end without a start is refused and logged.
 */
#include "gui/sections/core/boundary_file.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <algorithm>
#include <string>

#include "debuglog/debug_log.h"
#include "fieldmap/field_map_requests.h"
#include "geo/polygon/polygon_conversion.h"
#include "geo/polygon/ring_orientation.h"
#include "geo/prescription/prescription_attributes.h"
#include "geo/prescription/shape_file.h"
#include "geo/prescription/shape_records.h"
#include "platform/clock.h"

namespace {

using veltrin::mapping::kExteriorRing;
using veltrin::mapping::LatLon;
using veltrin::mapping::MapPoint;
using veltrin::mapping::MultipartPolygon;
using veltrin::mapping::PolygonPart;

constexpr char kShapeExtension[] = ".shp";

// The path without ".shp".
std::string stem_of(const std::string& path) {
  // sizeof counts the terminating zero, so the extension's length is 5 - 1 = 4 and "field.shp"
  // becomes "field". The match is case-sensitive; a path with another ending comes back whole.
  return path.ends_with(kShapeExtension) ? path.substr(0, path.size() - (sizeof kShapeExtension - 1)) : path;
}

bool exists(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_EXISTS) != FALSE; }

// Appended to the stem of the new set while it is written.
constexpr char kNewSetSuffix[] = ".new";

// The new set's own files, never announced to the field-map writer.
// The files of a recorded set, the shapes last.
constexpr const char* kSetExtensions[] = {".dbf", ".shx", kShapeExtension};

// Missing files are passed over, so this works before a set exists as well as after a partial
// write.
void remove_set(const std::string& stem) {
  for (const char* extension : kSetExtensions) {
    const std::string path = stem + extension;
    if (g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR) != FALSE) g_remove(path.c_str());
  }
}

// Exterior rings run clockwise on the ground, holes the other way, as the
// shapefile reader tells them apart.
void orient(PolygonPart<MapPoint>& ring) {
  const int64_t area = veltrin::mapping::ring_signed_area_sum(ring.points);
  const bool clockwise = area > 0;
  // A positive sum counts as clockwise, so an exterior ring with a negative sum or a hole with a
  // positive one is reversed. A zero sum gives no direction and the ring stays as it is. Reversing
  // keeps a closed ring closed, since its end points are equal.
  if (area != 0 && clockwise != (ring.kind == kExteriorRing)) std::reverse(ring.points.begin(), ring.points.end());
}

}  // namespace

BoundaryFile::BoundaryFile(veltrin::mapping::ShapeFile& shape_file, const veltrin::mapping::TileMapFormat& format)
    : shape_file_(shape_file), format_(format) {}

bool BoundaryFile::open_or_create() {
  // Drops polygons and any open ring from before, so a second call starts afresh.
  polygons_.clear();
  ring_open_ = false;
  shape_file_.set_update(true);
  const std::string stem = stem_of(shape_file_.path());
  bool opened = false;
  if (exists(stem + kShapeExtension)) {
    const veltrin::mapping::PrescriptionAttributeTable no_attributes;
    opened = shape_file_.parse() && shape_file_.render(format_, no_attributes, nullptr, nullptr, &polygons_, nullptr);
  } else {
    opened = shape_file_.create();
  }
  if (!opened) {
    // Clears whatever render may have filled in before it failed, so polygon_count is 0 after a
    // failed open.
    polygons_.clear();
    debug_printf(DLOG_TS "BoundaryFile: Error creating map file %s\n", get_current_time_us(), stem.c_str());
  }
  return opened;
}

void BoundaryFile::map_polygons(const veltrin::mapping::TileMapFormat& converter,
                                std::vector<MultipartPolygon<MapPoint>>& out) const {
  // Clearing before resizing gives empty polygons, so no earlier contents of out remain; out[i]
  // matches polygons_[i].
  out.clear();
  out.resize(polygons_.size());
  for (std::size_t i = 0; i < polygons_.size(); ++i) {
    veltrin::mapping::to_map_point_polygon(polygons_[i], converter, out[i]);
  }
}

void BoundaryFile::start_ring(int32_t kind) {
  ring_ = PolygonPart<MapPoint>{};
  ring_.kind = kind;
  ring_open_ = true;
}

bool BoundaryFile::add_point(MapPoint point) {
  if (!ring_open_) {
    debug_printf(DLOG_TS "ERROR, trying to add points without starting a polygon\n", get_current_time_us());
    return false;
  }
  ring_.points.push_back(point);
  return true;
}

void BoundaryFile::cancel_ring() {
  ring_open_ = false;
  ring_ = PolygonPart<MapPoint>{};
}

bool BoundaryFile::end_ring() {
  if (!ring_open_) {
    debug_printf(DLOG_TS "ERROR, trying to end polygon without starting a polygon\n", get_current_time_us());
    return false;
  }
  ring_open_ = false;
  // Too short a ring is not a failure, hence true. Its point stays in ring_ until the next
  // start_ring, but open_ring already returns null.
  if (ring_.points.size() < 2) return true;
  // Repeats the first point at the end: A, B, C becomes A, B, C, A, while A, B, C, A is left
  // alone.
  if (!(ring_.points.front() == ring_.points.back())) ring_.points.push_back(ring_.points.front());
  // Must come before the conversion, because the direction test works on map points.
  orient(ring_);
  MultipartPolygon<LatLon>& polygon = polygons_.emplace_back();
  veltrin::mapping::to_lat_lon_ring(ring_, format_, polygon.parts.emplace_back());
  ring_ = PolygonPart<MapPoint>{};
  return write_polygons();
}

bool BoundaryFile::write_polygons() {
  shape_file_.close();
  const std::string stem = stem_of(shape_file_.path());
  // The new set is written beside the old one and renamed over it, so a
  // failure at any step leaves the old set whole.
  const std::string new_stem = stem + kNewSetSuffix;
  // Clears leftovers of an interrupted write under the temporary name.
  remove_set(new_stem);
  if (!write_set(new_stem)) {
    remove_set(new_stem);
    return false;
  }
  // The set's own attribute records replace those of a copied boundary,
  // which would no longer match the rewritten shapes.
  for (const char* extension : kSetExtensions) {
    // g_rename replaces an existing target, so the old file needs no delete first.
    if (g_rename((new_stem + extension).c_str(), (stem + extension).c_str()) != 0) {
      debug_printf(DLOG_TS "BoundaryFile: Error deleting old boundary file\n", get_current_time_us());
      remove_set(new_stem);
      return false;
    }
  }
  // Reached only after all three renames, so the notices carry the final names.
  for (const char* extension : kSetExtensions) notify_field_map_file_created(stem + extension);
  return true;
}

bool BoundaryFile::write_set(const std::string& stem) const {
  // A separate ShapeFile on the given stem leaves shape_file_ bound to the recorded path.
  veltrin::mapping::ShapeFile shape(stem + kShapeExtension);
  shape.set_update(true);
  if (!shape.create()) {
    debug_printf(DLOG_TS "BoundaryFile: Error resetting input map\n", get_current_time_us());
    return false;
  }
  for (const MultipartPolygon<LatLon>& polygon : polygons_) {
    if (!shape.add_polygon(polygon)) {
      debug_printf(DLOG_TS "BoundaryFile: Error adding new polygon to map\n", get_current_time_us());
      return false;
    }
  }
  if (!shape.save()) {
    debug_printf(DLOG_TS "BoundaryFile: Error saving map\n", get_current_time_us());
    return false;
  }
  shape.close();
  // A shapefile pairs each shape with one attribute record, so the count passed is the number of
  // polygons added above.
  if (!veltrin::mapping::write_numbered_records(stem + ".dbf", static_cast<int32_t>(polygons_.size()))) {
    debug_printf(DLOG_TS "BoundaryFile: Error saving map\n", get_current_time_us());
    return false;
  }
  return true;
}
