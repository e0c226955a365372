#include "config_manager/data_file_configuration.h"

#include <glib.h>

#include <memory>
#include <span>
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/cff_text_keys.h"
#include "config/config_manager_impl.h"
#include "config/row_flags.h"
#include "config/text/key_tables.h"
#include "config_manager/system_info.h"
#include "debuglog/debug_log.h"
#include "fieldmap/field_map_header_info.h"
#include "options/version.h"
#include "platform/clock.h"
#include "util/row_list_text.h"

namespace ThreadComm {
namespace {

using veltrin::config::kRowListSize;

bool write_display_lines(std::FILE* file, const SystemInfo& info) {
  return std::fprintf(file, "%s\n", veltrin::config::kDataLogSection) > 0 &&
         std::fprintf(file, "display_unit_software_version=%s\n", kOrvVersion) > 0 &&
         std::fprintf(file, "display_unit_hardware_version=%d\n", static_cast<int>(info.hardware_version)) > 0 &&
         std::fprintf(file, "display_unit_serial_number=%d\n", static_cast<int>(info.serial_number)) > 0;
}

bool write_field_lines(std::FILE* file, const veltrin::protobuf::FieldConfig& field) {
  const std::string no_client;
  const veltrin::protobuf::FarmConfig no_farm;
  const FieldConfig::FieldRowSource source{no_client, no_farm, field};
  for (const FieldConfig::SingleKey& key : FieldConfig::field_config_keys()) {
    if (!key.in_data_log || key.print == nullptr) continue;
    if (std::fprintf(file, "%s=%s\n", key.key, key.print(source).c_str()) < 0) return false;
  }
  return true;
}

bool write_row_unit_modules(std::FILE* file, std::span<const int32_t> rows) {
  std::unique_ptr<GString, void (*)(GString*)> list(g_string_new(nullptr),
                                                    [](GString* text) { g_string_free(text, TRUE); });
  const int32_t count = row_list_text(list.get(), rows, 1);
  return std::fprintf(file, "[Row Unit Modules]\n") > 0 && std::fprintf(file, "rum_count=%d\n", count) > 0 &&
         std::fprintf(file, "rum_rows=%s\n", list->str) > 0;
}

}  // namespace

int write_data_file_configuration(std::FILE* file, int* not_written, const int32_t* row_unit_modules,
                                  const FieldMapHeaderInfo& header) {
  if (!veltrin::config::registered_config_manager()) {
    debug_printf(DLOG_TS "Configuration data not available for logging.\n", get_current_time_us());
    return 0;
  }
  if (not_written != nullptr) *not_written = 0;
  if (file == nullptr) {
    debug_printf(DLOG_TS "Log data file is not open for writing configuration information.\n", get_current_time_us());
    return 0;
  }
  const SystemInfo info = system_info();
  const std::span<const int32_t> rows = row_unit_modules != nullptr
                                            ? std::span<const int32_t>(row_unit_modules, kRowListSize)
                                            : std::span<const int32_t>(info.row_unit_modules);
  const veltrin::protobuf::FieldConfig& field =
      header.field_config ? *header.field_config : veltrin::protobuf::FieldConfig::default_instance();
  const bool written = write_display_lines(file, info) && write_field_lines(file, field) &&
                       std::fprintf(file, "[Down Force Configuration]\n") > 0 && write_row_unit_modules(file, rows) &&
                       std::fprintf(file, "[Auxiliary Units]\n") > 0;
  return written ? 1 : 0;
}

}  // namespace ThreadComm
