/*
 * Builds the kDose status records from the configuration and the detected modules, and posts them
 * to the GUI. A reset saves the manual rates, wipes the records, applies the configuration and
 * posts at once. Applying the configuration assigns rows to sections first and maps modules
 * afterwards, since a module finds its section through its row. New rates are handed to planter
 * control on the way. Later changes raise the dirty flag, which the throttled post turns into a
 * GUI update.
 */
#include "dataproc/monitors/kdose/kdose_status_config.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/monitors/kdose/kdose_manual_rates.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "i18n/language.h"
#include "packets/gui_packets.h"

namespace {

using veltrin::config::PlanterConfig;
using KDoseConfigProduct = veltrin::config::PlanterConfig_Fertility_Product;
using KDoseConfigVariableRate = veltrin::config::PlanterConfig_VariableRate;

constexpr int64_t kKDoseGuiPeriodUs = 100'000;
constexpr int kKDoseConfigMinRows = 2;
constexpr int32_t kKDoseConfigModeUnchanged = -1;

int kdose_config_products(const PlanterConfig& config) {
  return std::min(config.fertility().product_size(), kKDoseStatusProducts);
}

bool kdose_index_in(int value, int count) { return value >= 0 && value < count; }

// The blend name is compared with the translated word, so a product whose blend carries that text
// counts as not configured even if its control style is active.
bool kdose_product_configured(const KDoseConfigProduct& product) {
  return product.control_style() != KDoseConfigProduct::CONTROL_STYLE_DISABLED &&
         std::strcmp(product.blend_name().c_str(), translate("Disabled")) != 0;
}

float kdose_product_target(const PlanterConfig& config, int p, const KDoseProductStatus& record) {
  const KDoseConfigProduct& product = config.fertility().product(p);
  if (product.control_style() != KDoseConfigProduct::CONTROL_STYLE_MERIDOX) return product.default_rate();
  const auto& crop = veltrin::config::active_crop(config);
  const float meridox = p < crop.product_size() ? crop.product(p).meridox_target_or_auto() : 0.0f;
  // Without a positive Meridox target in the crop entry, the measured average stands in. Right
  // after a reset that average is 0, and so is the target.
  return meridox > 0.0f ? meridox : record.average_measured;
}

// Assigns the rows to the sections; true when a section gained its first
// rows without a manual rate and took one.
bool kdose_assign_rows(KDoseProductStatus& record, const KDoseConfigProduct& product, int rows_max, float factor) {
  // The old row counts are kept before clearing, because the last loop needs them to tell a
  // section that just gained rows from one that had them already.
  std::array<int32_t, kKDoseStatusSections> old_counts{};
  for (std::size_t j = 0; j < record.sections.size(); ++j) {
    old_counts[j] = record.sections[j].row_count;
    record.sections[j].row_count = 0;
    record.sections[j].width_fraction = 0.0f;
  }
  record.section_count =
      std::clamp(static_cast<int32_t>(std::min<uint32_t>(product.section_count(), kKDoseStatusSections)), 0, rows_max);
  const int listed = std::min({product.row_section_size(), kKDoseStatusRows, rows_max});
  for (int i = 0; i < kKDoseStatusRows; ++i) {
    const int s = i < listed ? product.row_section(i) : -1;
    KDoseRowStatus& row = record.rows[static_cast<std::size_t>(i)];
    row.section = -1;
    // Rows past the configured list and rows naming a section outside the count stay at -1. With 3
    // sections, an entry of 3 is left unmapped.
    if (!kdose_index_in(s, std::min(rows_max, static_cast<int>(record.section_count)))) continue;
    ++record.sections[static_cast<std::size_t>(s)].row_count;
    row.section = s;
    // Adds to the existing value, so the caller has to zero mapped_rows beforehand.
    ++record.mapped_rows;
  }
  bool changed = false;
  for (int j = 0; j < record.section_count; ++j) {
    KDoseSection& section = record.sections[static_cast<std::size_t>(j)];
    section.width_fraction = static_cast<float>(section.row_count) * factor;
    if (old_counts[static_cast<std::size_t>(j)] < 1 && section.row_count > 0 && !(section.manual_rate > 0.0f)) {
      // Sections are visited in ascending order, so section 0 may take the default rate first and
      // later sections then copy it.
      section.manual_rate = j == 0 ? product.default_rate() : record.sections[0].manual_rate;
      changed = true;
    }
  }
  return changed;
}

}  // namespace

// Clears measurements and mappings, with -1 meaning no row, module or section. A null rates
// pointer leaves the manual rates alone. The variable-rate modes and diagnostics_valid are not
// touched, so clearing those takes the whole-record assignment in kdose_reset.
void kdose_reset_product(KDoseProductStatus& product, const KDoseSectionRates* rates) {
  product.flow_state_rate = 0;
  product.flow_state_monitor = 0;
  product.tank_state = 0;
  product.pump_pressure = 0.0f;
  product.pump_flow_stability = 0;
  product.pump_pressure_stability = 0;
  product.configured = 0;
  product.enabled = 0;
  product.target = 0.0f;
  product.first_section_target = 0.0f;
  product.pump_rate = 0.0f;
  product.module_gpm_total = 0.0f;
  product.average_target = 0.0f;
  product.average_measured = 0.0f;
  product.total_volume = 0.0;
  product.pump_motor_rpm = 0.0f;
  product.section_count = 0;
  product.running_modules = 0;
  product.mapped_rows = 0;
  product.baseline_valid = 0;
  product.tank_level = 0.0f;
  product.group_average.fill(-1.0f);
  product.group_target.fill(-1.0f);
  for (std::size_t j = 0; j < product.sections.size(); ++j) {
    KDoseSection& section = product.sections[j];
    section.first_row = -1;
    section.module = -1;
    section.first_running_module = -1;
    section.row_count = 0;
    section.width_fraction = 0.0f;
    if (rates != nullptr) section.manual_rate = (*rates)[j];
  }
  for (KDoseRowStatus& row : product.rows) {
    row.state_rate = 0;
    row.state_monitor = 0;
    row.baseline_valid = 0;
    row.active = 0;
    row.section = -1;
    row.average_target = 0.0f;
    row.average_monitor = 0.0f;
    row.volume = 0.0;
  }
  for (KDoseModuleStatus& module : product.modules) {
    module.section = -1;
    module.spare = 0;
    module.present = 0;
    module.state = kKDoseModuleNotDetected;
    module.speed = 0.0f;
  }
}

void kdose_reset(KDoseStatus& status, const PlanterConfig& config, const system_info_data& info, int64_t now_us) {
  // The rates are copied out first because the record assignment below would erase them.
  std::array<KDoseSectionRates, kKDoseStatusProducts> kept{};
  for (int p = 0; p < kKDoseStatusProducts; ++p) {
    KDoseSectionRates& rates = kept[static_cast<std::size_t>(p)];
    for (std::size_t j = 0; j < rates.size(); ++j)
      rates[j] = status.products[static_cast<std::size_t>(p)].sections[j].manual_rate;
    if (!status.first_reset || p >= kdose_config_products(config)) continue;
    const KDoseConfigProduct& product = config.fertility().product(p);
    const auto listed =
        std::min<uint32_t>(product.section_count(), static_cast<uint32_t>(product.section_manual_rate_size()));
    // Only entries covered by both the section count and the stored list are taken: 4 sections
    // with 3 stored rates load 3, and the fourth keeps the record's rate.
    for (uint32_t j = 0; j < std::min<uint32_t>(listed, kKDoseStatusSections); ++j)
      rates[j] = product.section_manual_rate(static_cast<int>(j));
  }
  // Assigns the base part only, so the GUI post time, the dirty flag and first_reset survive.
  static_cast<KDoseStatusRecord&>(status) = KDoseStatusRecord{};
  for (int p = 0; p < kKDoseStatusProducts; ++p)
    kdose_reset_product(status.products[static_cast<std::size_t>(p)], &kept[static_cast<std::size_t>(p)]);
  kdose_apply_config(status, config, info, now_us);
  // Posts without the throttle, which also clears any dirty flag raised while applying the
  // configuration.
  kdose_post_gui_status(status, now_us);
  status.first_reset = false;
}

void kdose_apply_config(KDoseStatus& status, const PlanterConfig& config, const system_info_data& info,
                        int64_t now_us) {
  const auto& planter = config.planter();
  // The row count is bounded from below as well: a planter configured with 0 rows is treated as
  // having 2.
  const int rows_max =
      static_cast<int>(std::clamp<uint32_t>(planter.num_rows(), kKDoseConfigMinRows, kKDoseStatusRows));
  const int products = kdose_config_products(config);
  const float width = planter.effective_planter_width();
  // One row's share of the planter width. Spacing 30 and width 60 give 30 / 12 / 60, about 0.0417,
  // so a section of 12 rows gets 0.5. A width of zero or less gives 0 instead of a division by
  // zero.
  const float factor = width > 0.0f ? planter.effective_row_spacing() / 12.0f / width : 0.0f;
  for (int p = 0; p < products; ++p) {
    KDoseProductStatus& record = status.products[static_cast<std::size_t>(p)];
    const KDoseConfigProduct& product = config.fertility().product(p);
    record.mapped_rows = 0;
    record.configured = kdose_product_configured(product) ? 1 : 0;
    record.enabled = record.configured != 0 && product.enabled() ? 1 : 0;
    record.target = kdose_product_target(config, p, record);
    // Has to run before the single-rate step, which relies on the section count set here.
    const bool changed = kdose_assign_rows(record, product, rows_max, factor);
    if (changed) status.kdose_dirty = true;
    const auto mode = static_cast<int8_t>(product.vr_manual_mode());
    if (mode != record.vr_manual_mode) {
      record.vr_manual_mode = mode;
      // Only a change into single mode levels the rates; the record remembers the mode, so
      // applying the same configuration again does not resend them.
      if (mode == KDoseConfigVariableRate::VR_MANUAL_MODE_SINGLE) {
        kdose_apply_single_rate(record);
        kdose_send_rates(status, p, kKDoseConfigModeUnchanged, now_us);
        // The rates just went out, so this skips the second send below.
        continue;
      }
    }
    if (changed) kdose_send_rates(status, p, kKDoseConfigModeUnchanged, now_us);
  }
  // Needs the row-to-section assignment of the loop above.
  kdose_map_modules(status, info);
  // Products that the configuration no longer lists are cleared but keep their manual rates.
  for (int p = products; p < kKDoseStatusProducts; ++p)
    kdose_reset_product(status.products[static_cast<std::size_t>(p)], nullptr);
}

void kdose_map_modules(KDoseStatus& status, const system_info_data& info) {
  for (int p = 0; p < kKDoseStatusProducts; ++p) {
    KDoseProductStatus& record = status.products[static_cast<std::size_t>(p)];
    const int sections = std::clamp(record.section_count, 0, kKDoseStatusSections);
    for (int j = 0; j < sections; ++j) {
      record.sections[static_cast<std::size_t>(j)].first_row = -1;
      record.sections[static_cast<std::size_t>(j)].module = -1;
    }
    for (int m = 0; m < kKDoseStatusModules; ++m) {
      KDoseModuleStatus& module = record.modules[static_cast<std::size_t>(m)];
      // The narrowing turns a stored 255 into -1, which then fails the row check and leaves the
      // module without a section.
      const int r = static_cast<int8_t>(info.srm_row[static_cast<std::size_t>(m)]);
      const int s = kdose_index_in(r, kKDoseStatusRows) ? record.rows[static_cast<std::size_t>(r)].section : -1;
      if (!kdose_index_in(s, sections)) {
        module.section = -1;
        continue;
      }
      module.section = s;
      KDoseSection& section = record.sections[static_cast<std::size_t>(s)];
      // The module list is flat, one block of kKDoseStatusModules entries per product.
      const bool present = periph_present(info.liquid[static_cast<std::size_t>(p * kKDoseStatusModules + m)]);
      // The first present module in module order claims the section, and later ones find valid
      // indices and leave it. first_row is therefore that module's row, not necessarily the
      // section's lowest.
      if (present && (!kdose_index_in(section.first_row, kKDoseStatusRows) ||
                      !kdose_index_in(section.module, kKDoseStatusModules))) {
        section.first_row = r;
        section.module = m;
      }
    }
  }
}

void kdose_post_gui_status(KDoseStatus& status, int64_t now_us) {
  // The cast sends the record alone, without the thread's own bookkeeping.
  post_gui_block(GUI_DATA_IN_KDOSE_FLOW_DATA, static_cast<const KDoseStatusRecord&>(status));
  status.last_gui_post_us = now_us;
  status.kdose_dirty = false;
}

void kdose_post_gui_status_throttled(KDoseStatus& status, int64_t now_us) {
  // A change inside the period is not lost: the flag stays set until a later call. After a post at
  // 1,000,000, a call at 1,100,000 still waits and one at 1,100,001 posts.
  if (status.kdose_dirty && now_us - status.last_gui_post_us > kKDoseGuiPeriodUs) kdose_post_gui_status(status, now_us);
}
