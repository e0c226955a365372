/*
 * Checks shapelib records before their arrays are indexed, compares an attribute table's record
 * count with the shape count, and creates tables that hold just a running number.
 */
#include "geo/prescription/shape_records.h"

namespace veltrin::mapping {

bool shape_record_is_consistent(const SHPObject& shape) {
  if (shape.nParts < 0 || shape.nVertices < 0) return false;
  if (shape.nVertices > 0 && (shape.padfX == nullptr || shape.padfY == nullptr)) return false;
  if (shape.nParts == 0) return true;
  if (shape.panPartStart == nullptr || shape.panPartType == nullptr || shape.panPartStart[0] != 0) return false;
  for (int k = 0; k < shape.nParts; ++k) {
    // Starts may repeat but not fall: with 9 vertices, 0, 5, 5 passes and 0, 6, 5 does not.
    if (shape.panPartStart[k] > shape.nVertices) return false;
    if (k > 0 && shape.panPartStart[k] < shape.panPartStart[k - 1]) return false;
  }
  return true;
}

ShapeRecord read_checked_shape(SHPHandle handle, int32_t entity) {
  ShapeRecord shape(SHPReadObject(handle, entity));
  if (shape == nullptr || !shape_record_is_consistent(*shape)) return nullptr;
  return shape;
}

bool attribute_records_match(DBFHandle db, int32_t entity_count) {
  return db == nullptr || DBFGetRecordCount(db) == entity_count;
}

bool write_numbered_records(const std::string& path, int32_t count) {
  DBFHandle db = DBFCreate(path.c_str());
  if (db == nullptr) return false;
  // DBFAddField returns the new field's index, so 0 confirms the column the loop writes to. A
  // count of 3 gives the IDs 1, 2 and 3.
  bool written = DBFAddField(db, "ID", FTInteger, 10, 0) == 0;
  for (int32_t record = 0; written && record < count; ++record) {
    written = DBFWriteIntegerAttribute(db, record, 0, record + 1) != 0;
  }
  DBFClose(db);
  return written;
}

}  // namespace veltrin::mapping
