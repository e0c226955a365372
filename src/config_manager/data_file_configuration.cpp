/*
 * Writes the configuration part of a data log as section lines and "key=value" lines.
 * write_log_config_info first checks that a field is live and that the file is open, then takes
 * one copy of the system information and runs the section writers in file order. Each writer
 * reports whether its output went through, and the first failure stops the rest, leaving in the
 * file what was already written. The check number of the accessory is computed from two serial
 * numbers and goes into the last section.
 */
#include "config_manager/data_file_configuration.h"

#include <glib.h>

#include <array>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/text/cff_text_keys.h"
#include "config/cff/store/client_farm_field_store.h"
#include "config/change_set/config_ref.h"
#include "config/display/display_config_text.h"
#include "config/planter/row_flags.h"
#include "config/text/values/number_parse.h"
#include "config/text/planter_keys/planter_text.h"
#include "config_manager/config_file_lock.h"
#include "config_manager/down_force_rates.h"
#include "config_manager/system_info.h"
#include "debuglog/debug_log.h"
#include "fieldmap/field_map_header_info.h"
#include "options/version.h"
#include "platform/clock.h"
#include "util/crc32.h"
#include "util/row_list_text.h"

namespace ThreadComm {
namespace {

using veltrin::config::kRowListSize;

// The display settings the data log records, without a section line.
bool write_display_settings(std::FILE* file) {
  write_display_config_data_log(file);
  // Success is read from the stream's error flag. That flag stays set until it is cleared, so an
  // earlier failed write on the same file also gives false here.
  return std::ferror(file) == 0;
}

// The field's data-log keys, "key=value" lines.
std::string field_lines(const veltrin::protobuf::FieldConfig& field) {
  // Only the field is at hand, so an empty client name and a default farm fill the other places
  // the key printers' source needs.
  const std::string no_client;
  const veltrin::protobuf::FarmConfig no_farm;
  const FieldConfig::FieldRowSource source{no_client, no_farm, field};
  std::string lines;
  for (const FieldConfig::SingleKey& key : FieldConfig::field_config_keys()) {
    // The test of print must stay ahead of the call below, since a key may have no print function.
    if (!key.in_data_log || key.print == nullptr) continue;
    lines += std::string(key.key) + "=" + key.print(source) + "\n";
  }
  return lines;
}

// The "[Configuration]" block's head: the display unit, the field, the
// active crop and its hybrids, the planter keys and the short sections.
bool write_configuration_head(std::FILE* file, const SystemInfo& info, const veltrin::protobuf::FieldConfig& field) {
  const veltrin::config::DisplayUnitIdentity identity{kOrvVersion, static_cast<uint32_t>(info.hardware_version),
                                                      static_cast<uint32_t>(info.serial_number)};
  std::string text;
  // The temporary ConfigRef lives until the end of this statement, so the configuration it refers
  // to can be used throughout the call but must not be kept after it.
  veltrin::config::write_config_header(&text, veltrin::config::ConfigRef::current().config(), field_lines(field),
                                       identity);
  // With an item size of 1 fwrite returns the number of bytes, so a partial write compares unequal
  // and counts as a failure.
  return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

// Rates are fetched once, so all five lines come from the same call. fprintf returns a negative
// number on error, and the && chain then skips the remaining lines.
bool write_down_force_rates(std::FILE* file) {
  const DownForceRates rates = down_force_rates();
  return std::fprintf(file, "[Down Force Configuration]\n") > 0 &&
         std::fprintf(file, "compressor_inflate_rate=%u\n", static_cast<unsigned>(rates.compressor_inflate_rate)) > 0 &&
         std::fprintf(file, "down_force_inc_rate=%u\n", static_cast<unsigned>(rates.down_force_inc_rate)) > 0 &&
         std::fprintf(file, "down_force_vent_rate=%u\n", static_cast<unsigned>(rates.down_force_vent_rate)) > 0 &&
         std::fprintf(file, "lift_force_inc_rate=%u\n", static_cast<unsigned>(rates.lift_force_inc_rate)) > 0 &&
         std::fprintf(file, "lift_force_vent_rate=%u\n", static_cast<unsigned>(rates.lift_force_vent_rate)) > 0;
}

bool write_row_unit_modules(std::FILE* file, std::span<const int32_t> rows) {
  // The deleter frees the GString together with its characters on every way out, including a
  // failed write.
  std::unique_ptr<GString, void (*)(GString*)> list(g_string_new(nullptr),
                                                    [](GString* text) { g_string_free(text, TRUE); });
  // Must run before list->str is read: filling a GString can move its buffer, and the count is
  // printed ahead of the list.
  const int32_t count = row_list_text(list.get(), rows, 1);
  return std::fprintf(file, "[Row Unit Modules]\n") > 0 && std::fprintf(file, "rum_count=%d\n", count) > 0 &&
         std::fprintf(file, "rum_rows=%s\n", list->str) > 0;
}

// Puts the lowest byte first whatever the byte order of the machine: 0x01020304 at 0 is stored as
// 04 03 02 01. The index is unchecked, so at may be 4 at most.
void append_little_endian(std::array<char, 8>* bytes, std::size_t at, uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool write_auxiliary_units(std::FILE* file, const SystemInfo& info) {
  const auto& versions = info.connector_hardware_versions;
  // Either sign is enough. A module_presence of 0x06 gives yes even when down_force_module is 0,
  // while 0x05 lacks the tested bit and leaves the answer to down_force_module.
  const bool down_force_control = info.down_force_module == 1 || (info.module_presence & 0x02) != 0;
  bool written = std::fprintf(file, "[Auxiliary Units]\n") > 0 &&
                 std::fprintf(file, "tessik_connector_hardware_version=%d, %d, %d, %d\n", versions[0], versions[1],
                              versions[2], versions[3]) > 0 &&
                 std::fprintf(file, "down_force_control_present=%s\n",
                              veltrin::config::print_yes_no(down_force_control ? 1 : 0)) > 0 &&
                 std::fprintf(file, "clm_serial=%u\n", static_cast<unsigned>(info.accessory_serial_number)) > 0;
  // The clm_present line carries the check number, not a yes or no; without an accessory the line
  // is left out, while clm_serial is written in both cases.
  if (written && info.accessory_present) {
    written = std::fprintf(file, "clm_present=%u\n", static_cast<unsigned>(accessory_check_number(info))) > 0;
  }
  return written;
}

}  // namespace

// The CRC runs over eight bytes, the accessory's serial number in the first four and the display
// unit's in the last four. Changing that order or the byte order would change the number for the
// same pair of devices.
uint32_t accessory_check_number(const SystemInfo& info) {
  std::array<char, 8> bytes{};
  append_little_endian(&bytes, 0, info.accessory_serial_number);
  append_little_endian(&bytes, 4, static_cast<uint32_t>(info.serial_number));
  // The length is passed explicitly because the serial bytes may be zero, and a view made from the
  // pointer alone would end at the first one.
  return crc32_continue(0, std::string_view(bytes.data(), bytes.size()));
}

int write_log_config_info(std::FILE* file, int* not_written, const int32_t* row_unit_modules,
                          const FieldMapHeaderInfo& header) {
  int live_fields = 0;
  {
    // The mutex is held just for the count. The block ends before any output, so writing the log
    // does not hold up a configuration write.
    std::lock_guard<std::mutex> write_lock(config_write_mutex());
    live_fields = FieldConfig::live_field_count();
  }
  // This return comes before *not_written is touched, so the caller's value stays as it was. With
  // a null file it has already been set to 0, although the result is 0 as well.
  if (live_fields == 0) {
    debug_printf(DLOG_TS "Configuration data not available for logging.\n", get_current_time_us());
    return 0;
  }
  if (not_written != nullptr) *not_written = 0;
  if (file == nullptr) {
    debug_printf(DLOG_TS "Log data file is not open for writing configuration information.\n", get_current_time_us());
    return 0;
  }
  const SystemInfo info = system_info();
  // A non-null row_unit_modules must point to at least kRowListSize entries, since the span takes
  // that length unchecked. Otherwise the span looks into info, which has to outlive it.
  const std::span<const int32_t> rows = row_unit_modules != nullptr
                                            ? std::span<const int32_t>(row_unit_modules, kRowListSize)
                                            : std::span<const int32_t>(info.row_unit_modules);
  // Without a field in the header, protobuf's shared default instance is used, so the field's keys
  // are printed from unset values.
  const veltrin::protobuf::FieldConfig& field =
      header.field_config ? *header.field_config : veltrin::protobuf::FieldConfig::default_instance();
  const bool written = write_configuration_head(file, info, field) && write_down_force_rates(file) &&
                       write_display_settings(file) && write_row_unit_modules(file, rows) &&
                       write_auxiliary_units(file, info);
  return written ? 1 : 0;
}

}  // namespace ThreadComm
