// Writes the edited rates of a field read by TerravoShapeFileReader back
// into the attribute table beside its shapefile. Cells whose text would not
// come back as read (label columns, text that is no plain number) are left
// as they are.
#pragma once

#include <string>

#include "mapping/terravo/model/terravo_field.h"
#include "mapping/terravo/persistence/field_write_result.h"

namespace terravo::persistence::shape {

class TerravoShapeFileUpdater {
 public:
  // path names the .shp file (or its base without an extension).
  explicit TerravoShapeFileUpdater(std::string path) : path_(std::move(path)) {}
  virtual ~TerravoShapeFileUpdater() = default;

  // A new result owned by the caller: 1 when every cell was written, 2 when
  // the table did not open or a cell write failed.
  FieldWriteResult* write(const terravo::model::TerravoField* field) const;
  // The attribute table's path: the extension of the file name replaced by
  // ".dbf", or ".dbf" appended to a name without one.
  std::string dbf_path() const;

 private:
  std::string path_;
};

}  // namespace terravo::persistence::shape
