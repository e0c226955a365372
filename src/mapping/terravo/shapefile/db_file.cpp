/*
 * Changes single cells of an existing attribute table through shapelib; each write asks is_cell()
 * first, so one made before open() or outside the table returns false without reaching the
 * library.
 */
#include "mapping/terravo/shapefile/db_file.h"

namespace shapefile {

bool DBFile::open() {
  handle_.reset(DBFOpen(path_.c_str(), "r+"));
  return handle_ != nullptr;
}

// The handle is tested first because the counts need an open table. A record equal to the count is
// refused too, since shapelib would append a row for it.
bool DBFile::is_cell(int32_t record, int32_t field) const {
  return handle_ != nullptr && record >= 0 && record < DBFGetRecordCount(handle_.get()) && field >= 0 &&
         field < DBFGetFieldCount(handle_.get());
}

bool DBFile::write_integer(int32_t record, int32_t field, int32_t value) {
  return is_cell(record, field) && DBFWriteIntegerAttribute(handle_.get(), record, field, value) != 0;
}

bool DBFile::write_double(int32_t record, int32_t field, double value) {
  return is_cell(record, field) && DBFWriteDoubleAttribute(handle_.get(), record, field, value) != 0;
}

bool DBFile::write_string(int32_t record, int32_t field, const std::string& value) {
  // The library would read a number column's text as the bytes of a double.
  return is_cell(record, field) && DBFGetFieldInfo(handle_.get(), field, nullptr, nullptr, nullptr) == FTString && DBFWriteStringAttribute(handle_.get(), record, field, value.c_str()) != 0;
}

}  // namespace shapefile
