// The VTLML field reader on any file: the read ends with status 1 and a
// field, or status 2 and none, never reads out of bounds or leaks; a field
// read can be brought up to date and written again.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "fuzz/support/fuzz_support.h"
#include "io/safe_xml_input.h"
#include "mapping/terravo/logging/logger.h"
#include "mapping/terravo/persistence/vtlml/vtlml_reader.h"
#include "mapping/terravo/persistence/vtlml/vtlml_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (!register_safe_xml_input()) std::abort();
  fuzz::ScratchFolder folder;
  folder.write("field.xml", data, size);
  logging::NullLogger logger;
  const std::unique_ptr<terravo::persistence::vtlml::VTLMLReadResult> result(
      terravo::persistence::vtlml::VTLMLReader(folder.path() + "/field.xml", &logger).read());
  const std::unique_ptr<terravo::model::vtlml::VTLMLField> field(result->get_field());
  if (result->is_success() != (field != nullptr)) std::abort();
  if (field != nullptr) {
    field->get_rx()->update_zone_values();
    for (auto* attribute : field->get_rx()->get_attributes()) {
      attribute->get_productivity_mode();
      field->get_rx()->average_zone_value(attribute->get_name());
    }
    const std::unique_ptr<terravo::persistence::FieldWriteResult> written(
        terravo::persistence::vtlml::VTLMLWriter(folder.path() + "/again.xml", "1").write(field.get()));
    if (written->get_status() != 1) std::abort();
  }
  fuzz::drain_debug_log();
  return 0;
}
