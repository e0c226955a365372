/*
 * Drives one reading of a shapefile: read() opens the files, walk_shapes() gives the handler the
 * bounds and then each record, and close() releases both handles. Limit and record failures close
 * the files before they throw, so read() reaches its own close() only after a full walk or when a
 * file did not open. The handles, counts and column names are state shared by these steps.
 */
#include "mapping/terravo/shapefile/shape_file.h"

#include <utility>

#include "geo/prescription/shape_records.h"
#include "mapping/terravo/shapefile/shape_exceptions.h"

namespace shapefile {

void ShapeFile::read() {
  ::logging::ILogger* logger = config_.logger;
  logger->log_trace("Reading shape file: %s", config_.shape_path.c_str());
  logger->log_trace("Reading dbf file: %s", config_.dbf_path.c_str());
  shape_handle_.reset(SHPOpen(config_.shape_path.c_str(), "r"));
  if (config_.read_dbf) dbf_handle_.reset(DBFOpen(config_.dbf_path.c_str(), "r"));
  // A file that did not open is not reported here: the walk is skipped and close() below throws
  // for it.
  if (shape_handle_ != nullptr && (dbf_handle_ != nullptr || !config_.read_dbf)) walk_shapes();
  close();
}

void ShapeFile::walk_shapes() {
  ::logging::ILogger* logger = config_.logger;
  int entities = 0;
  int type = 0;
  SHPGetInfo(shape_handle_.get(), &entities, &type, min_bound_, max_bound_);
  entity_count_ = entities;
  shape_type_ = type;
  if (config_.entity_limit > 0 && entity_count_ > config_.entity_limit) {
    close();
    logger->log_error("Shape file: %s contains %d entities exceeding the %d entity limit.",
                      config_.shape_path.c_str(), entity_count_, config_.entity_limit);
    throw ShapeLimitException();
  }
  logger->log_trace("Shape extents: %3.10f,%3.10f %3.10f,%3.10f", min_bound_[0], min_bound_[1], max_bound_[0],
                    max_bound_[1]);
  // The bounds come from shapelib as x, y, z, m while GeoPoint takes latitude first, so index 1 is
  // passed before index 0.
  config_.handler->set_extents(config_.factory->create_extents(new geo::GeoPoint(min_bound_[1], min_bound_[0]),
                                                               new geo::GeoPoint(max_bound_[1], max_bound_[0])));
  if (dbf_handle_ != nullptr) read_field_names();
  if (!veltrin::mapping::attribute_records_match(dbf_handle_.get(), entity_count_)) {
    // The message is built before fail_record() runs, which matters because it reads the count
    // from the handle that fail_record() closes.
    fail_record("Shape file: " + config_.shape_path + " has " + std::to_string(DBFGetRecordCount(dbf_handle_.get())) +
                " attribute records for " + std::to_string(entity_count_) + " shapes.");
  }
  for (int32_t record = 0; record < entity_count_; ++record) {
    veltrin::mapping::ShapeRecord shape = veltrin::mapping::read_checked_shape(shape_handle_.get(), record);
    if (shape == nullptr) {
      fail_record("Unable to read shape " + std::to_string(record) + " of shape file: " + config_.shape_path);
    }
    const int32_t fields = dbf_handle_ != nullptr ? field_count_ : 0;
    // The object borrows the table handle and the name list and is destroyed at the end of this
    // pass, so a handler must copy what it keeps.
    ShapeObject object(std::move(shape), fields, record, dbf_handle_.get(), &field_names_, config_.factory);
    try {
      config_.handler->handle_shape(&object);
    } catch (const ShapeErrorException& error) {
      close();
      logger->log_error("Shape error exception found in shape file: %s", config_.shape_path.c_str());
      throw ShapeErrorException(error.what());
    }
  }
}

void ShapeFile::read_field_names() {
  ::logging::ILogger* logger = config_.logger;
  field_count_ = DBFGetFieldCount(dbf_handle_.get());
  if (field_count_ <= 0) {
    logger->log_trace("Shape dbf file %s does not contain any fields", config_.dbf_path.c_str());
    return;
  }
  logger->log_trace("Field count: %d", field_count_);
  for (int32_t field = 0; field < field_count_; ++field) {
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    const DBFFieldType type = DBFGetFieldInfo(dbf_handle_.get(), field, name, nullptr, nullptr);
    // A column of any other type still gets an entry, because ShapeObject looks names up by column
    // index and a gap would shift the names after it.
    const bool named = type == FTString || type == FTInteger || type == FTDouble;
    field_names_.emplace_back(named ? name : "");
  }
}

// Both handles are released before either throw. With read_dbf set the table is tested first, so
// it is the one reported when neither file opened. A second call would find null handles and throw
// as if the files had not opened.
void ShapeFile::close() {
  const bool shape_opened = shape_handle_ != nullptr;
  const bool dbf_opened = dbf_handle_ != nullptr;
  shape_handle_.reset();
  dbf_handle_.reset();
  if (config_.read_dbf && !dbf_opened) {
    config_.logger->log_error("Unable to open dbf file: %s", config_.dbf_path.c_str());
    throw ShapeFileException("Unable to open dbf file.");
  }
  if (!shape_opened) {
    config_.logger->log_error("Unable to open shape file: %s", config_.shape_path.c_str());
    throw ShapeFileException("Unable to open shape file.");
  }
}

void ShapeFile::fail_record(const std::string& message) {
  close();
  config_.logger->log_error("%s", message.c_str());
  throw ShapeErrorException();
}

}  // namespace shapefile
