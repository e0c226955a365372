/*
 * Opens the table beside the shapefile and sends each writable value's rate to the record and
 * field it carries, in the form its cell type needs. The field must hold RxShapeAttributeValue
 * objects, as the casts are unchecked.
 */
#include "mapping/terravo/persistence/shape/terravo_shape_file_updater.h"

#include "mapping/terravo/model/shape/rx_shape_attribute.h"
#include "mapping/terravo/persistence/shape/shape_rate_text.h"
#include "mapping/terravo/shapefile/db_file.h"
#include "mapping/terravo/shapefile/shape_attribute.h"

namespace terravo::persistence::shape {
namespace {

using terravo::model::shape::RxShapeAttributeValue;

// Whether the rate of value went into its cell; a value kept as read counts
// as written.
bool write_rate(shapefile::DBFile& table, const RxShapeAttributeValue& value) {
  if (!value.is_writable()) return true;
  const double rate = value.get_value();
  switch (value.get_type()) {
    case shapefile::kFieldInteger:
      return table.write_integer(value.get_record(), value.get_field(), static_cast<int32_t>(rate));
    case shapefile::kFieldDouble:
      return table.write_double(value.get_record(), value.get_field(), rate);
    case shapefile::kFieldText:
      return table.write_string(value.get_record(), value.get_field(), format_rate_text(rate));
    default:
      return true;
  }
}

}  // namespace

std::string TerravoShapeFileUpdater::dbf_path() const {
  // Whichever of "/" and "." comes last decides: "maps.v2/north" has no extension and gives
  // "maps.v2/north.dbf", while "maps/north.shp" gives "maps/north.dbf".
  const std::string::size_type last = path_.find_last_of("/.");
  const bool has_extension = last != std::string::npos && path_[last] == '.';
  return (has_extension ? path_.substr(0, last) : path_) + ".dbf";
}

FieldWriteResult* TerravoShapeFileUpdater::write(const terravo::model::TerravoField* field) const {
  shapefile::DBFile table(dbf_path());
  if (!table.open()) return new FieldWriteResult(FieldWriteResult::kNotWritten);
  bool written = true;
  for (const terravo::model::RxAttribute* attribute : field->get_rx()->get_attributes()) {
    for (const terravo::model::RxAttributeValue* value : attribute->get_values()) {
      // write_rate stands left of && so that a failed cell does not keep the later ones from being
      // written, while one failure still fixes the result at kNotWritten.
      written = write_rate(table, *static_cast<const RxShapeAttributeValue*>(value)) && written;
    }
  }
  table.close();
  return new FieldWriteResult(written ? FieldWriteResult::kWritten : FieldWriteResult::kNotWritten);
}

}  // namespace terravo::persistence::shape
