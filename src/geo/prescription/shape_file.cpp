// The shapefile reader and writer over shapelib. Every shape read is checked
// against its own arrays before any vertex is indexed.
#include "geo/prescription/shape_file.h"

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <utility>

#include "geo/geo_log.h"
#include "geo/polygon/ring_orientation.h"
#include "geo/prescription/index_table.h"
#include "geo/prescription/prescription_attributes.h"
#include "geo/prescription/rate_units.h"
#include "geo/prescription/shape_records.h"
#include "geo/raster/rasterizer.h"
#include "geo/tiles/tile_source.h"

namespace veltrin::mapping {

// Owns both shapelib handles and closes those that opened, so resetting files_ is all it takes to
// close the map. Copying is deleted because two owners would close the same handle twice.
struct ShapeFile::OpenFiles {
  SHPHandle shape = nullptr;
  DBFHandle db = nullptr;

  OpenFiles() = default;
  OpenFiles(const OpenFiles&) = delete;
  OpenFiles& operator=(const OpenFiles&) = delete;
  ~OpenFiles() {
    if (shape != nullptr) SHPClose(shape);
    if (db != nullptr) DBFClose(db);
  }
};

namespace {

// The line argument is chosen by the call rather than taken from __LINE__, so the logged number
// stays the same when code moves.
#define SHAPE_LOG(level, line, message) GEO_LOG_AT(shapefile_logger(), level, kShapeFileSource, line, message)

// The shape of entity, or null (with a fatal line) when the file gives none
// that fits its own arrays.
ShapeRecord read_shape(SHPHandle handle, int32_t entity, const std::string& path, int line) {
  ShapeRecord shape = read_checked_shape(handle, entity);
  if (shape == nullptr) SHAPE_LOG(kMapFatal, line, "Shapefile: unable to read entity " << entity << " of " << path);
  return shape;
}

// Whether header bounds (X minimum, Y minimum, ...; X maximum, ...) are
// longitudes and latitudes; projected coordinates in metres or feet lie
// outside them.
bool is_geographic(const double* minimum, const double* maximum) {
  // Both ends are inclusive. The comparisons are written so that NaN fails them, and an easting
  // such as 500000 fails the 180 limit.
  const auto within = [](double value, double limit) { return value >= -limit && value <= limit; };
  return within(minimum[0], 180.0) && within(maximum[0], 180.0) && within(minimum[1], 90.0) &&
         within(maximum[1], 90.0);
}

// One non-empty part as a slice of the shape's shared vertex arrays.
struct PartRange {
  int start = 0;
  int count = 0;
};

}  // namespace

ShapeFile::ShapeFile(std::string path) : path_(std::move(path)) {}

ShapeFile::~ShapeFile() { close(); }

// parsed_ alone is not enough, because close() drops the handles and leaves parsed_ set. Methods
// that dereference files_ without a check of their own rely on this test having been made first.
bool ShapeFile::is_readable() const { return parsed_ && files_ != nullptr && files_->shape != nullptr; }

bool ShapeFile::parse() {
  // Releases the old handles and lookup before the same path is opened again.
  close();
  SHAPE_LOG(kMapDebug, 67, "Parsing " << path_);
  auto files = std::make_unique<OpenFiles>();
  // Only the shape file follows update_; the attribute table below is opened for reading in either
  // mode.
  files->shape = SHPOpen(path_.c_str(), update_ ? "rb+" : "rb");
  if (files->shape == nullptr) {
    SHAPE_LOG(kMapFatal, 75, "ShapeFile: unable to open shape file " << path_);
    parsed_ = false;
    return false;
  }
  files->db = DBFOpen(path_.c_str(), "rb");
  // A missing table is logged but does not fail the parse, since boundaries can be drawn without
  // attributes. Later code has to allow for a null db.
  if (files->db == nullptr) SHAPE_LOG(kMapFatal, 81, "ShapeFile: no db file associated with " << path_);
  // Must come before read_fields, which reads the table through files_.
  files_ = std::move(files);

  int entities = 0;
  int type = 0;
  // shapelib fills four values per bound, in the order X, Y, Z, M, so the arrays need all four
  // places even though only the first two are used.
  double minimum[4] = {};
  double maximum[4] = {};
  SHPGetInfo(files_->shape, &entities, &type, minimum, maximum);
  entity_count_ = entities;
  shape_type_ = type;
  // X is the longitude and Y the latitude, hence index 1 before index 0.
  min_bound_ = LatLon{minimum[1], minimum[0]};
  max_bound_ = LatLon{maximum[1], maximum[0]};
  SHAPE_LOG(kMapDebug, 94, "Shapefile: num entities = " << entity_count_);
  SHAPE_LOG(kMapDebug, 95, "Min bound = " << min_bound_.latitude << ", " << min_bound_.longitude);
  SHAPE_LOG(kMapDebug, 96, "Max bound = " << max_bound_.latitude << ", " << max_bound_.longitude);
  // On refusal the entity count and bounds of the refused file stay in the members, but parsed_ is
  // false, so is_empty() reports true and is_readable() false.
  if (!is_geographic(minimum, maximum)) {
    SHAPE_LOG(kMapFatal, 97, "Shapefile: bounds of " << path_ << " are not latitudes and longitudes");
    files_.reset();
    parsed_ = false;
    return false;
  }
  read_fields();
  lookup_.clear();
  lookup_built_ = false;
  parsed_ = true;
  return true;
}

void ShapeFile::read_fields() {
  field_names_.clear();
  field_count_ = 0;
  if (files_->db == nullptr) return;
  field_count_ = DBFGetFieldCount(files_->db);
  if (field_count_ == 0) SHAPE_LOG(kMapFatal, 103, "Shapefile " << path_ << " does not contain any fields");
  field_names_.resize(static_cast<size_t>(std::max(field_count_, 0)));
  for (int32_t i = 0; i < field_count_; ++i) {
    // A DBF field name takes up to 11 characters, so 12 bytes leave room for the terminator.
    char name[12] = {};
    const DBFFieldType type = DBFGetFieldInfo(files_->db, i, name, nullptr, nullptr);
    // Fields of other types keep an empty name instead of being left out. The position in
    // field_names_ must equal the field number in the table, because the lookups pass that
    // position straight to shapelib.
    if (type == FTString || type == FTInteger || type == FTDouble) {
      field_names_[static_cast<size_t>(i)] = name;
      SHAPE_LOG(kMapDebug, 114, "Shapefile attribute: " << name);
    }
  }
}

bool ShapeFile::create() {
  close();
  // Cleared first so that a failed creation does not leave the map looking parsed.
  parsed_ = false;
  SHPHandle created = SHPCreate(path_.c_str(), SHPT_POLYGON);
  if (created == nullptr) {
    SHAPE_LOG(kMapFatal, 144, "Error creating shapefile: " << path_);
    return false;
  }
  // The new file is closed and opened again by parse, so that its handle gets the mode chosen by
  // update_ and the members describe the new file.
  SHPClose(created);
  return parse();
}

void ShapeFile::close() {
  files_.reset();
  lookup_.clear();
  lookup_built_ = false;
}

// Closing makes shapelib write out its pending header and index; parsing again then refreshes the
// count and bounds. add_polygon leaves entity_count_ alone, so added shapes are counted and
// rendered only after this call.
bool ShapeFile::save() {
  close();
  return parse();
}

bool ShapeFile::is_empty() { return !(parsed_ && entity_count_ != 0); }

bool ShapeFile::has_db() { return files_ != nullptr && files_->db != nullptr; }

std::vector<std::string> ShapeFile::attributes() { return field_names_; }

void ShapeFile::extents(LatLon& minimum, LatLon& maximum) {
  minimum = min_bound_;
  maximum = max_bound_;
}

std::string ShapeFile::path() { return path_; }

bool ShapeFile::add_polygon(const MultipartPolygon<LatLon>& polygon) {
  if (files_ == nullptr || files_->shape == nullptr) {
    SHAPE_LOG(kMapFatal, 202, "ShapeFile::add_polygon: not initialized");
    return false;
  }
  std::vector<int> starts;
  std::vector<double> x;
  std::vector<double> y;
  for (const PolygonPart<LatLon>& part : polygon.parts) {
    // Parts are laid end to end in x and y, and each start is the vertex count so far: parts of 5
    // and 4 points give starts 0 and 5. Neither the part's kind nor the polygon's value is
    // written, so on reading a ring is judged by its winding alone.
    starts.push_back(static_cast<int>(x.size()));
    for (const LatLon& point : part.points) {
      x.push_back(point.longitude);
      y.push_back(point.latitude);
    }
  }
  // A polygon without parts still gets one start, which keeps the start and type arrays non-empty.
  if (starts.empty()) starts.push_back(0);
  const std::vector<int> types(starts.size(), SHPP_RING);
  ShapeRecord shape(SHPCreateObject(SHPT_POLYGON, -1, static_cast<int>(starts.size()), starts.data(), types.data(),
                                     static_cast<int>(x.size()), x.data(), y.data(), nullptr, nullptr));
  if (shape != nullptr) SHPComputeExtents(shape.get());
  // The entity number -1 tells shapelib to append instead of overwriting an existing shape.
  if (shape == nullptr || SHPWriteObject(files_->shape, -1, shape.get()) < 0) {
    SHAPE_LOG(kMapFatal, 248, "ShapeFile::add_polygon failed to write object");
    return false;
  }
  return true;
}

bool ShapeFile::records_match_shapes(int line) {
  // Records and shapes are paired by position alone, so differing counts would give zones the
  // wrong rates or leave some without any.
  if (attribute_records_match(files_->db, entity_count_)) return true;
  SHAPE_LOG(kMapFatal, line, "Shapefile: Error db record count != shapefile field entries for " << path_);
  return false;
}

bool ShapeFile::reads_whole() {
  if (!is_readable() || !records_match_shapes(900)) return false;
  for (int32_t entity = 0; entity < entity_count_; ++entity) {
    // Each shape is read only to be checked and is then dropped; the first bad one ends the scan.
    if (read_shape(files_->shape, entity, path_, 903) == nullptr) return false;
  }
  return true;
}

bool ShapeFile::table_reads_whole() {
  if (!is_readable() || files_->db == nullptr || !records_match_shapes(920)) return false;
  if (field_count_ <= 0) return true;
  for (int32_t record = 0; record < entity_count_; ++record) {
    // shapelib loads a whole record to read one field, so reading field 0 is enough to show that
    // the record can be read. That is also why a table without fields is accepted above.
    if (DBFReadStringAttribute(files_->db, record, 0) == nullptr) {
      SHAPE_LOG(kMapFatal, 923, "Shapefile: unable to read record " << record << " of the table of " << path_);
      return false;
    }
  }
  return true;
}

int32_t ShapeFile::zones_without_number(const std::string& attribute) {
  if (!is_readable() || files_->db == nullptr || !records_match_shapes(910)) return 0;
  const auto found = std::find(field_names_.begin(), field_names_.end(), attribute);
  // Fields of unsupported types are stored under an empty name, so an empty attribute would match
  // one of them without this test.
  if (attribute.empty() || found == field_names_.end()) return 0;
  const auto field = static_cast<int>(found - field_names_.begin());
  int32_t without = 0;
  for (int32_t entity = 0; entity < entity_count_; ++entity) {
    const char* text = DBFReadStringAttribute(files_->db, entity, field);
    // A null result counts as blank text, and so as a zone without a number.
    if (!read_number(text != nullptr ? text : "")) ++without;
  }
  return without;
}

void ShapeFile::log_entity(int32_t entity) {
  const ShapeRecord shape = read_shape(files_->shape, entity, path_, 578);
  if (shape == nullptr) return;
  SHAPE_LOG(kMapDebug, 581,
            "Shapefile: entity " << entity << ": type = " << SHPTypeName(shape->nSHPType) << ", number parts = "
                                 << shape->nParts << ", number of vertices = " << shape->nVertices);
}

bool ShapeFile::build_lookup_table(const PrescriptionAttributeTable& attributes, IndexTable& table) {
  lookup_.clear();
  if (!is_readable()) {
    SHAPE_LOG(kMapFatal, 523, "Warning, tried to build a lookup table from a shapefile that has not been parsed yet");
    return false;
  }
  if (!records_match_shapes(530)) return false;
  const auto columns = static_cast<size_t>(std::max(attributes.attribute_count(), 0));
  // Added before the zones, so that in an empty table index 0 means outside the prescription, with
  // -1.0 in each column.
  table.find_or_add(std::vector<double>(columns, -1.0));
  // Set before the early return below: without fields lookup_ stays empty and render_entity falls
  // back to the value 1.
  lookup_built_ = true;
  if (field_names_.empty()) return true;

  // Resolves the attribute names once instead of for each entity; -1 marks a column with no
  // matching field. If a name occurs twice, the first field is used.
  std::vector<int32_t> field_of_column(columns, -1);
  for (size_t j = 0; j < columns; ++j) {
    const std::string name = attributes.name_at(static_cast<int32_t>(j));
    const auto found = std::find(field_names_.begin(), field_names_.end(), name);
    if (found == field_names_.end()) {
      SHAPE_LOG(kMapFatal, 565,
                "ERROR: Did not find attribute " << name << " in map fields, filling with [out of prescription]");
      continue;
    }
    field_of_column[j] = static_cast<int32_t>(found - field_names_.begin());
    SHAPE_LOG(kMapDebug, 560, "Attribute " << name << " is at index " << field_of_column[j]);
  }

  // Asked once, so that the value text is built only when it will be logged.
  const bool debug = shapefile_logger().isEnabledFor(kMapDebug);
  for (int32_t entity = 0; entity < entity_count_; ++entity) {
    std::ostringstream values;
    if (debug) {
      log_entity(entity);
      values << "Entity " << entity << ", values = ";
    }
    // Starting from -1.0 leaves columns without a field at the out-of-prescription value.
    std::vector<double> row(columns, -1.0);
    for (size_t j = 0; j < columns; ++j) {
      if (field_of_column[j] < 0) {
        if (debug) values << "* ";
        continue;
      }
      const char* read = DBFReadStringAttribute(files_->db, entity, field_of_column[j]);
      // Copied at once because shapelib returns a pointer into a buffer that its next read reuses.
      const std::string text = read != nullptr ? read : "";
      if (debug) values << text << " ";
      const double number = parse_number(text);
      SHAPE_LOG(kMapDebug, 614,
                "Entity: " << entity << ", Attribute: " << attributes.name_at(static_cast<int32_t>(j))
                           << ", Value: " << text << " (" << number << ")");
      // Text without a number arrives here as 0, a rate of zero, which differs from the -1.0 of a
      // missing field.
      row[j] = convert_rate(number, attributes.product_type_at(static_cast<int32_t>(j)), metric);
    }
    // Appended in entity order, so lookup_[entity] is that shape's zone. Equal rates share an
    // index: on a fresh table, zones of 32, 34 and 32 get 1, 2 and 1.
    lookup_.push_back(table.find_or_add(row));
    SHAPE_LOG(kMapDebug, 686, values.str() << ", index value = " << lookup_.back());
  }
  return true;
}

bool ShapeFile::render(const TileMapFormat& format, const PrescriptionAttributeTable& attributes,
                       Rasterizer<MapPoint>* rasterizer, std::vector<MultipartPolygon<MapPoint>>* map_polygons,
                       std::vector<MultipartPolygon<LatLon>>* lat_lon_polygons, IndexTable* table) {
  if (!is_readable()) {
    SHAPE_LOG(kMapFatal, 704, "Warning, tried to render a shapefile that has not been parsed yet");
    return false;
  }
  if (format.bits_per_pixel == 1) {
    if (table != nullptr) SHAPE_LOG(kMapFatal, 709, "Warning, index tables are not used with 1-bit maps");
  } else if (table != nullptr && !lookup_built_ && !build_lookup_table(attributes, *table)) {
    return false;
  }
  SHAPE_LOG(kMapDebug, 723, "rendering " << path_);
  if (map_polygons != nullptr) map_polygons->clear();
  if (lat_lon_polygons != nullptr) lat_lon_polygons->clear();
  // Comes after the outputs are cleared, so a mismatch leaves them empty and not with polygons of
  // an earlier render.
  if (!records_match_shapes(735)) return false;
  const auto count = static_cast<size_t>(std::max(entity_count_, 0));
  if (map_polygons != nullptr) map_polygons->resize(count);
  // Sized before the loop so that entry i belongs to entity i and the pointer taken below stays
  // valid. If a later entity fails, the entries after it stay empty.
  if (lat_lon_polygons != nullptr) lat_lon_polygons->resize(count);

  for (int32_t entity = 0; entity < entity_count_; ++entity) {
    const auto index = static_cast<size_t>(entity);
    MultipartPolygon<MapPoint> polygon;
    MultipartPolygon<LatLon>* lat_lon = lat_lon_polygons != nullptr ? &(*lat_lon_polygons)[index] : nullptr;
    if (!render_entity(entity, format, polygon, lat_lon)) return false;
    if (rasterizer != nullptr) {
      rasterizer->draw_multipart_polygon_xy(polygon, true, true);
      if (rasterizer->stopped()) return false;
    }
    // The move comes last because the rasterizer still needs the points above.
    if (map_polygons != nullptr) (*map_polygons)[index] = std::move(polygon);
  }
  return true;
}

bool ShapeFile::render_entity(int32_t entity, const TileMapFormat& format, MultipartPolygon<MapPoint>& polygon,
                              MultipartPolygon<LatLon>* lat_lon_polygon) {
  const ShapeRecord shape = read_shape(files_->shape, entity, path_, 757);
  if (shape == nullptr) return false;
  const auto index = static_cast<size_t>(entity);
  // Without a lookup the shape is painted with 1, which is what a plain boundary or 1-bit map
  // uses.
  polygon.value = lookup_built_ && index < lookup_.size() ? static_cast<uint32_t>(lookup_[index]) : 1u;
  if (lat_lon_polygon != nullptr) lat_lon_polygon->value = polygon.value;

  std::vector<PartRange> ranges;
  for (int k = 0; k < shape->nParts; ++k) {
    const int type = shape->panPartType[k];
    // One part that is not a ring fails the whole entity, and with it the render.
    if (type != SHPP_RING) {
      SHAPE_LOG(kMapFatal, 767, "Unsupported shape type " << SHPPartTypeName(type));
      return false;
    }
    const int start = shape->panPartStart[k];
    // A part ends where the next one starts, and the last ends at the vertex count: starts 0 and 5
    // with 9 vertices give 5 and 4 points. read_checked_shape has already made sure the starts
    // never fall or pass the vertex count, so the length cannot be negative.
    const int end = k + 1 < shape->nParts ? shape->panPartStart[k + 1] : shape->nVertices;
    SHAPE_LOG(kMapDebug, 777,
              "Shapefile: part " << k << ": type = " << SHPPartTypeName(type) << ", starting index = " << start);
    if (end == start) {
      SHAPE_LOG(kMapFatal, 787, "Shapefile: warning, 0 length part in shapefile");
      // Skipped parts are not stored, so the part numbers logged in the loop below can be lower
      // than those in the file.
      continue;
    }
    ranges.push_back(PartRange{start, end - start});
  }

  for (size_t m = 0; m < ranges.size(); ++m) {
    PolygonPart<MapPoint>& part = polygon.parts.emplace_back();
    PolygonPart<LatLon> lat_lon_part;
    for (int i = 0; i < ranges[m].count; ++i) {
      const int t = ranges[m].start + i;
      const LatLon position{shape->padfY[t], shape->padfX[t]};
      const MapPoint point = position.to_pixel(format.zoom);
      part.points.push_back(point);
      lat_lon_part.points.push_back(position);
      SHAPE_LOG(kMapDebug, 814,
                "Part " << m << ": Vertice " << i << ", Long = " << std::setprecision(10) << position.longitude
                        << ", Lat = " << position.latitude << ", X = " << point.x << ", Y = " << point.y);
    }
    // Winding is measured on the pixel coordinates, not on latitude and longitude. A ring whose
    // sum is exactly 0 takes the hole branches below.
    if (ring_signed_area_sum(part.points) > 0) {
      part.kind = kExteriorRing;
      SHAPE_LOG(kMapDebug, 832, "This polygon is not a hole");
    } else if (force_exterior) {
      part.kind = kExteriorRing;
      // Both copies are reversed together, so that vertex i stays the same corner in pixels and in
      // degrees.
      std::reverse(part.points.begin(), part.points.end());
      std::reverse(lat_lon_part.points.begin(), lat_lon_part.points.end());
      SHAPE_LOG(kMapDebug, 843, "This polygon is a hole, but is forced exterior");
    } else {
      part.kind = kInteriorRing;
      SHAPE_LOG(kMapDebug, 856, "This polygon is a hole");
    }
    lat_lon_part.kind = part.kind;
    if (lat_lon_polygon != nullptr) lat_lon_polygon->parts.push_back(std::move(lat_lon_part));
  }
  return true;
}

}  // namespace veltrin::mapping
