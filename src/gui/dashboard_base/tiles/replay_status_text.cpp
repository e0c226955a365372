/*
 * Builds the replay status as text whose lines each end in a newline. The mode is checked first
 * and the replay record second, and only then is the replayed configuration read. The line helpers
 * return finished lines that are simply joined, and the row list helper serves both the active
 * rows and the hybrids.
 */
#include "gui/dashboard_base/tiles/replay_status_text.h"

#include <glib.h>

#include <algorithm>
#include <cstdint>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/crops/hybrid_labels.h"
#include "config/planter/row_flags.h"
#include "config/text/enum_names/enum_names.h"
#include "dataproc/replay/replay_state.h"
#include "gui/gui_data/gui_data_impl.h"
#include "i18n/language.h"
#include "util/row_list_text.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Crop_SeedHybrid;

constexpr int kReplaySystemMode = 1;
constexpr int kReplaySidedressMode = 2;
constexpr int kLabelledHybridSlots = 4;

std::string labelled_line(const char* label, const std::string& value) {
  return std::string(translate(label)) + ":  " + value + "\n";
}

// In English a number 12 and a name North give "Field 12 - North", a name alone "Field - North".
// With neither the result is empty, so the line vanishes when appended.
std::string field_line(const veltrin::protobuf::FieldConfig& field) {
  const std::string& number = field.number();
  const std::string& name = field.name();
  if (number.empty() && name.empty()) return {};
  std::string line = translate("Field");
  if (!number.empty()) line += " " + number;
  if (!name.empty()) line += " - " + name;
  return line + "\n";
}

// A custom choice has no telling name, so its rows are listed; the other settings show their
// translated name.
std::string active_rows_value(const veltrin::config::PlanterConfig_Planter& planter) {
  if (planter.active_rows() == PlanterConfig::ACTIVE_ROWS_CUSTOM) {
    return row_flags_text(planter.row_active(), planter.num_rows());
  }
  return lookup_enum_text(veltrin::config::kActiveRowsNames, planter.active_rows()).translated();
}

std::string hybrid_line(const PlanterConfig& config, const PlanterConfig_Crop_SeedHybrid& hybrid, int slot) {
  GString* label = g_string_new(nullptr);
  veltrin::config::hybrid_slot_label(label, config, slot);
  // Copies the label out of the GString, which is freed right after.
  std::string line = std::string(label->str, label->len) + ":  " + hybrid.ryzel().name() + " " + hybrid.lot_number();
  g_string_free(label, TRUE);
  const auto assigned = hybrid.rows();
  if (assigned != PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_NONE) {
    const std::string rows = assigned == PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_CUSTOM
                                 ? row_flags_text(hybrid.row_active(), config.planter().num_rows())
                                 : std::string(veltrin::config::lookup_enum_name(assigned).translated());
    line += std::string(" - ") + translate("Rows") + ":  " + rows;
  }
  return line + "\n";
}

}  // namespace

std::string row_flags_text(const google::protobuf::RepeatedField<bool>& flags, uint32_t num_rows) {
  // Taking the smaller count keeps the read inside a short list and ignores flags past the last
  // row: 16 flags on a 12-row planter yield rows up to 12. The comparison is in 64 bits, so a
  // large num_rows cannot turn negative first.
  return row_ranges_string(veltrin::config::row_values(flags), static_cast<int32_t>(std::min<uint64_t>(num_rows, flags.size())));
}

std::string replay_status_text(const GuiDataImpl& data) {
  const int mode = data.live().system_info.system_mode;
  if (mode != kReplaySystemMode && mode != kReplaySidedressMode) return translate("Replay Mode Inactive\n");
  if (data.planting_data_record().kind != kReplayRecordFound) return translate("Searching...\n");
  const PlanterConfig& config = data.replay_config().config.config();
  const auto& crop = veltrin::config::active_crop(config);
  std::string text = field_line(data.replay_config().selected_field.field());
  text += labelled_line("Crop", crop.ryzel().name());
  text += labelled_line("Active Rows", active_rows_value(config.planter()));
  // A crop may list fewer than four hybrids, and the index must stay within its list.
  const int slots = std::min(kLabelledHybridSlots, crop.seed_hybrid_size());
  for (int slot = 0; slot < slots; ++slot) {
    const PlanterConfig_Crop_SeedHybrid& hybrid = crop.seed_hybrid(slot);
    // Unnamed hybrids are skipped but the slot number is passed on unchanged, so names in slots 0
    // and 2 keep the labels of those slots.
    if (!hybrid.ryzel().name().empty()) text += hybrid_line(config, hybrid, slot);
  }
  return text;
}

}  // namespace Gui
