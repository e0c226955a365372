// Bounds checks of shapelib records, shared by every shapefile reader: a
// shape is indexed only after its part starts fit its vertex arrays, and
// attributes are read only from a table with one record per shape.
#pragma once

#include <shapefil.h>

#include <cstdint>
#include <memory>
#include <string>

namespace veltrin::mapping {

struct ShapeRecordDeleter {
  void operator()(SHPObject* shape) const { SHPDestroyObject(shape); }
};
using ShapeRecord = std::unique_ptr<SHPObject, ShapeRecordDeleter>;

// Whether the part starts, part types and vertex arrays of shape fit each
// other: starts ascend from 0 and none lies beyond the vertex count.
bool shape_record_is_consistent(const SHPObject& shape);

// The shape of entity, or null when the file gives none or one that fails
// shape_record_is_consistent.
ShapeRecord read_checked_shape(SHPHandle handle, int32_t entity);

// Whether the attribute table holds one record per shape; no table at all
// (null) matches any count.
bool attribute_records_match(DBFHandle db, int32_t entity_count);

// Writes path as an attribute table of count records, one per shape, whose
// one field "ID" numbers them from 1; false when any step fails.
bool write_numbered_records(const std::string& path, int32_t count);

}  // namespace veltrin::mapping
