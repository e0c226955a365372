#include "config/planter/planter_texts.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "config/drives/drive_sections.h"
#include "config/planter/planter_model_table.h"
#include "config/text/enum_names/enum_names.h"
#include "config/upgrade/upgrade_rules.h"
#include "i18n/language.h"
#include "i18n/text_arg.h"
#include "util/format_check.h"
#include "util/row_list_text.h"

namespace veltrin::config {

namespace {

constexpr int kMaxRows = 54;
constexpr int kMaxSetPoints = 4;
constexpr int kSwathSectionCount = 54;

bool row_covered_by_set_point(const PlanterConfig_Population& population, int row) {
  const int lists = std::min({kMaxSetPoints, population.set_point_size(), population.row_list_size()});
  for (int j = 0; j < lists; ++j) {
    const auto& row_active = population.row_list(j).row_active();
    if (row < row_active.size() && row_active.Get(row)) return true;
  }
  return false;
}

}  // namespace

void replace_last_comma_with_and(GString* text) {
  if (text == nullptr || text->len <= 1) return;
  const char* last = std::strrchr(text->str, ',');
  if (last == nullptr) return;
  const auto position = static_cast<gssize>(last - text->str);
  if (position <= 0 || static_cast<gsize>(position) >= text->len - 1) return;
  g_string_insert(text, position + 1, translate(" and"));
  g_string_erase(text, position, 1);
}

std::string marked_rows_with_and(std::span<const int32_t> marks) {
  GString* list = g_string_new(nullptr);
  row_list_text(list, marks, 1);
  replace_last_comma_with_and(list);
  std::string text(list->str, list->len);
  g_string_free(list, TRUE);
  return text;
}

void write_rows_sentence(GString* text, std::span<const int32_t> marks, const char* sentence) {
  if (text == nullptr) return;
  std::string filled = sentence;
  const std::size_t at = filled.find("%s");
  if (at != std::string::npos) filled.replace(at, 2, marked_rows_with_and(marks));
  g_string_assign(text, filled.c_str());
}

void unassigned_population_rows_text(GString* text, const PlanterConfig& config) {
  if (text == nullptr) return;
  g_string_truncate(text, 0);
  if (config.population().mode() != PlanterConfig_Population::POPULATION_MODE_SPECIFIC_ROWS) return;
  const PlanterConfig_Planter& planter = config.planter();
  const int rows =
      std::min({static_cast<int>(std::min<uint32_t>(planter.num_rows(), kMaxRows)), planter.row_active_size()});
  std::vector<int32_t> marked(static_cast<std::size_t>(std::min<uint32_t>(planter.num_rows(), kMaxRows)), 0);
  int count = 0;
  for (int row = 0; row < rows; ++row) {
    if (planter.row_active(row) && !row_covered_by_set_point(config.population(), row)) {
      marked[static_cast<std::size_t>(row)] = 1;
      ++count;
    }
  }
  if (count == 0) return;
  write_rows_sentence(text, marked,
                      translate("Row %s is not assigned to a population set point.",
                                "Rows %s are not assigned to a population set point.", count));
}

std::string planter_model_name(const PlanterConfig& config) {
  const PlanterConfig_Planter& planter = config.planter();
  if (planter.make() == PlanterConfig_Planter::PLANTER_MAKE_CUSTOM) return std::to_string(planter.num_rows());
  for (const PlanterModel& model : planter_model_table()) {
    if (model.planter_type == planter.type() && model.num_rows == planter.num_rows()) {
      return model.display_name.translated();
    }
  }
  static const std::string unknown = translate("Unknown");
  return unknown;
}

void printf_translatable(GString* text, const TextSpec& format, int argument) {
  if (text == nullptr) return;
  static const PrintfArgConversions kOneInteger = {{"d", "i", "u", "x", "X"}};
  const char* chosen = nullptr;
  for (const char* candidate : {format.translated(), format.untranslated()}) {
    if (candidate != nullptr && check_printf_args(nullptr, kOneInteger, TextArg(candidate))) {
      chosen = candidate;
      break;
    }
  }
  if (chosen == nullptr) {
    // No format that takes one integer: the text as it stands.
    g_string_assign(text, format.untranslated() != nullptr ? format.untranslated() : "");
    return;
  }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  g_string_printf(text, chosen, argument);
#pragma GCC diagnostic pop
}

int max_rows_per_swath_section(const PlanterConfig& config) {
  std::array<int, kSwathSectionCount> rows_per_section{};
  const auto& sections = config.swath_control().row_swath_section();
  const int rows =
      std::min(static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), INT32_MAX)), sections.size());
  int largest = 0;
  for (int i = 0; i < rows; ++i) {
    const int32_t section = sections.Get(i);
    if (section < 0 || section >= kSwathSectionCount) continue;
    largest = std::max(largest, ++rows_per_section[static_cast<std::size_t>(section)]);
  }
  return largest;
}

bool has_liquid_drive_section(const PlanterConfig& config) { return liquid_or_granular_drive_state(config) != 0; }

void planter_make_name_copy(int make, std::span<char, kPlanterMakeNameSize> buffer) {
  const char* name = planter_make_names.name(make).untranslated();
  const std::size_t length = std::min(std::strlen(name), kPlanterMakeNameSize - 1);
  std::memcpy(buffer.data(), name, length);
  buffer[length] = '\0';
}

bool has_electric_drive_system(const PlanterConfig& config) {
  return is_electric_drive_system(config.planter().drive_system());
}

bool is_kalvorn_down_force(const PlanterConfig& config) {
  return config.down_force().down_force_system() == PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN;
}

bool is_corn_type_name(const std::string& name) {
  for (RyzelCrop::Type type : {RyzelCrop::TYPE_CORN, RyzelCrop::TYPE_SEED_CORN, RyzelCrop::TYPE_SWEET_CORN}) {
    if (name == kCropTypeNames.name(type).translated()) return true;
  }
  return false;
}

bool crop_type_from_name(const std::string& text, int32_t* type) {
  for (const EnumName& entry : kCropTypeNames.entries()) {
    if (text == kCropTypeNames.name(entry.value).translated()) {
      *type = entry.value;
      return true;
    }
  }
  return false;
}

void write_current_planter_config(std::FILE* file) {
  if (file == nullptr) return;
  const ConfigRef current = ConfigRef::current();
  std::fflush(file);
  current.config().SerializeToFileDescriptor(fileno(file));
}

}  // namespace veltrin::config
