/*
 * Carries a field between a VTLML file and the screen. Writing goes to a temporary file first,
 * then renames it, and the outcome sets the screen's flag and decides whether the new file is
 * announced. Reading puts the kept client and farm on the field.
 */
#include "gui/terravo/vtlml_screen_mode.h"

#include <glib/gstdio.h>

#include <memory>

#include "fieldmap/field_map_requests.h"
#include "mapping/terravo/persistence/vtlml/vtlml_reader.h"
#include "mapping/terravo/persistence/vtlml/vtlml_writer.h"

namespace Gui {

using terravo::persistence::FieldWriteResult;

FieldWriteResult* VTLMLScreenMode::write(const terravo::model::TerravoField* field) {
  // The cast gives null for a null field as well as for a field of another model; either way
  // nothing is written.
  const auto* vtlml_field = dynamic_cast<const terravo::model::vtlml::VTLMLField*>(field);
  const std::string temporary = get_output_path() + ".tmp";
  std::unique_ptr<FieldWriteResult> result;
  if (vtlml_field == nullptr) {
    result = std::make_unique<FieldWriteResult>(FieldWriteResult::kNotWritten);
  } else {
    result.reset(terravo::persistence::vtlml::VTLMLWriter(temporary, kVersion).write(vtlml_field));
  }
  // The rename waits for kWritten, and its own failure turns the result into kNotWritten, so the
  // branch below sees one final status.
  if (result->get_status() == FieldWriteResult::kWritten &&
      g_rename(temporary.c_str(), get_output_path().c_str()) != 0) {
    get_logger()->log_error("VTLMLScreenMode write: unable to replace %s", get_output_path().c_str());
    result = std::make_unique<FieldWriteResult>(FieldWriteResult::kNotWritten);
  }
  if (result->get_status() == FieldWriteResult::kWritten) {
    *written_ = 1;
    notify_field_map_file_created(get_output_path());
  } else {
    g_remove(temporary.c_str());
    *written_ = 0;
  }
  return result.release();
}

terravo::persistence::FieldReadResult* VTLMLScreenMode::read() {
  terravo::persistence::vtlml::VTLMLReadResult* result =
      terravo::persistence::vtlml::VTLMLReader(get_input_path(), get_logger()).read();
  if (result->is_success() && result->get_field() != nullptr) {
    // Each read makes new objects from the id and name of the kept copies.
    result->get_field()->set_client(new terravo::model::vtlml::Client(client_.get_id(), client_.get_name()));
    result->get_field()->set_farm(new terravo::model::vtlml::Farm(farm_.get_id(), farm_.get_name()));
  } else {
    show_error("Unable to read Terravo prescription.");
  }
  return result;
}

}  // namespace Gui
