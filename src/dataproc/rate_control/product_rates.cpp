// Liquid and granular drive commands, kDose section rates and insecticide
// rates of one fix.
#include "dataproc/rate_control/product_rates.h"

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "config/drive_sections.h"
#include "config/fertility_rules.h"
#include "dataproc/autoload/autoload.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "dataproc/rate_control/drive_enables.h"
#include "dataproc/rate_control/prescription_lookahead.h"
#include "dataproc/rate_control/rate_records.h"
#include "dataproc/vr_mode/vr_control_mode.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::planting::planter_model::STATE_LOCATION_OK;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using Fertility = veltrin::config::PlanterConfig_Fertility;
using Product = veltrin::config::PlanterConfig_Fertility_Product;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;

constexpr double kProductRatesSquareFeetPerAcre = 43560.0;
constexpr double kProductRatesGranularTravelShare = 0.0625;  // 1/16
constexpr double kProductRatesFluidTravelShare = 0.0078125;  // 1/128
constexpr double kProductRatesMaxDriveCommand = 65535.0;
constexpr double kProductRatesRowDriveCommandScale = 10000.0;  // row drive mode 1: ten-thousandths of a foot
constexpr double kProductRatesSectionCommandScale = 100.0;     // mode 0: hundredths of a foot
constexpr uint16_t kProductRatesDesktopModuleSpeed = 733;
constexpr int kProductRatesDriveSectionsSearched = 6;
constexpr int kProductRatesInsecticideCalibrationId = 21;
constexpr int kProductRatesInsecticideVoltageCurrentId = 22;
constexpr int kProductRatesInsecticideZoneSections = 4;
constexpr uint32_t kProductRatesNoEvent = ThreadComm::kSrmNoEventDistance;

bool liquid_debug() { return opt::d_planter_control != 0 || opt::d_detailed_log != 0; }
bool kdose_debug() { return opt::d_kdose != 0 || opt::d_detailed_log != 0; }

int32_t vr_control(VRControlMode* mode) {
  return mode != nullptr ? mode->control() : VariableRate::VR_MODE_NOT_PRESENT;
}

// A swath section's distance to its next change in hundredths of a foot:
// 0 when negative, held to at most 1,000,000.
uint32_t swath_distance_ft_x100(float feet) {
  if (feet < 0.0f) return 0;
  const double scaled = static_cast<double>(feet) * 100.0 + 0.5;
  return scaled < static_cast<double>(kProductRatesNoEvent) ? static_cast<uint32_t>(scaled) : kProductRatesNoEvent;
}

// The share of the planter width whose swath sections are on, or 1.
double active_width_share(const PlanterConfig& config, const PlanterLocationRecord& fix) {
  if (!config.swath_control().liquid_swath_control_enabled() || fix.section_count <= 0) return 1.0;
  const int count = std::min(fix.section_count, kPlanterLocationSections);
  double on = 0.0;
  double total = 0.0;
  for (int s = 0; s < count; ++s) {
    const double width = fix.sections[s].state.width;
    total += width;
    if (fix.sections[s].plt == 1) on += width;
  }
  return total > 0.0 ? on / total : 1.0;
}

// Feet of travel per motor revolution, 0 when it cannot be worked out.
double liquid_travel_per_revolution(const PlanterConfig& config, int drive, double rate, double share) {
  const bool sidedress = config.variable_rate().config_mode() == VariableRate::VR_CONFIG_SIDEDRESS;
  const double width = sidedress ? config.sidedress().effective_width() : config.planter().effective_planter_width();
  if (!(rate > 0.0 && width > 0.0 && share > 0.0)) return 0.0;
  const double per_unit = kProductRatesSquareFeetPerAcre / rate / (width * share);
  const auto& sections = veltrin::config::active_drive_sections(config);
  if (!(per_unit > 0.0) || drive < 0 || drive >= sections.size()) return 0.0;
  const DriveSection& section = sections.Get(drive);
  const double gear = section.gear_ratio();
  const double pump = section.pump_liquid_ratio();
  if (!(gear > 0.0) || !(pump > 0.0)) return 0.0;
  if (section.state() == DriveSection::VR_DRIVE_STATE_GRANULAR)
    return per_unit * kProductRatesGranularTravelShare / pump / gear;
  if (section.state() == DriveSection::VR_DRIVE_STATE_FLUID)
    return per_unit * kProductRatesFluidTravelShare / pump / gear;
  return 0.0;
}

// Row r's entry of a flag list, false beyond it.
template <typename List>
bool flag_at(const List& list, int r) {
  return r >= 0 && r < list.size() && list.Get(r);
}

// Whether section j of the product has no rows or at least one enabled row.
bool kdose_section_has_rows(const Product& product, int j) {
  const int rows = std::min({product.row_section_size(), product.row_enabled_size(), kRateRecords});
  bool any = false;
  for (int r = 0; r < rows; ++r) {
    if (product.row_section(r) != j) continue;
    if (product.row_enabled(r)) return true;
    any = true;
  }
  return !any;
}

float kdose_section_rate(const ProductRateContext& ctx, const Product& product, int k, int j, bool& enabled) {
  const ProductRowLocation& element = ctx.fix.products[k].rows[j];
  const float current = std::bit_cast<float>(element.value_a);
  const float manual = std::bit_cast<float>(element.value_b);
  const float fallback = product.default_rate();
  if (ctx.autoload.state().active != 0) {
    enabled = enabled && ctx.autoload.kdose_product_selected(k) != 0;
    const float test = ctx.autoload.kdose_rate(k, j, current, ctx.dt_s);
    return test >= 0.0f ? test : fallback;
  }
  const int32_t amode = ctx.vr.kdose[k] != nullptr ? ctx.vr.kdose[k]->amode() : 0;
  if (amode == VariableRate::VR_MODE_MANUAL) return manual > 0.0f ? manual : fallback;
  const bool automatic = amode == VariableRate::VR_MODE_AUTOMATIC || amode == VariableRate::VR_MODE_AUTOMATIC_HOLD;
  if (automatic && product.use_current_rate()) return current >= 0.0f ? current : fallback;
  return fallback;
}

// The kept swath state and distance of a kDose section's rows.
struct SectionCoverage {
  bool any = false;
  bool on = false;
  uint32_t distance = 0;
  int n_on = 0;
  int n_off = 0;
  uint64_t sum_on = 0;
  uint64_t sum_off = 0;

  void add(Product::CoveragePattern pattern, bool row_on, uint32_t d) {
    if (pattern == Product::COVERAGE_PATTERN_SPLIT_50_50) {
      add_split(row_on, d);
    } else if (!any) {
      on = row_on;
      distance = d;
    } else if (pattern == Product::COVERAGE_PATTERN_UNDER_APPLY) {
      if (on && !row_on) {
        on = false;
        distance = d;
      } else if (on) {
        distance = std::min(distance, d);
      } else {
        distance = std::max(distance, d);
      }
    } else if (pattern == Product::COVERAGE_PATTERN_OVER_APPLY) {
      if (on) {
        distance = std::max(distance, d);
      } else if (row_on) {
        on = true;
        distance = d;
      } else {
        distance = std::min(distance, d);
      }
    }
    any = true;
  }

  void add_split(bool row_on, uint32_t d) {
    if (row_on) {
      ++n_on;
      sum_on += d;
    } else {
      ++n_off;
      sum_off += d;
    }
    if (n_on >= 1 && (n_on > n_off || sum_off > sum_on)) {
      on = true;
      distance = static_cast<uint32_t>((static_cast<uint64_t>(n_on / 2) + sum_on) / static_cast<uint64_t>(n_on));
    } else if (n_off > 0 && (n_on < n_off || sum_off < sum_on)) {
      on = false;
      distance = static_cast<uint32_t>((static_cast<uint64_t>(n_off / 2) + sum_off) / static_cast<uint64_t>(n_off));
    }
  }
};

bool section_takes_swath_events(const Product& product) {
  return product.control_style() != Product::CONTROL_STYLE_DISABLED &&
         product.control_style() != Product::CONTROL_STYLE_MERIDOX &&
         product.swath_control_style() != Product::SWATH_CONTROL_STYLE_DISABLED && product.row_section_size() > 0;
}

// Whether row r belongs to section j: its own entry, or with dual ends its
// partner's (rows 0 and 1, and the last two rows).
bool row_in_kdose_section(const Product& product, int num_rows, int r, int j) {
  if (product.row_section(r) == j) return true;
  if (product.swath_control_style() != Product::SWATH_CONTROL_STYLE_DUAL_ENDS) return false;
  const auto partner_in = [&](int partner) {
    return partner >= 0 && partner < product.row_section_size() && product.row_section(partner) == j;
  };
  if (r <= 1 && partner_in(1 - r)) return true;
  return r >= num_rows - 2 && partner_in(2 * num_rows - 3 - r);
}

SectionCoverage kdose_section_coverage(const PlanterConfig& config, const Product& product,
                                       const PlanterLocationRecord& fix, int j) {
  const auto& swath_sections = config.swath_control().row_swath_section();
  const int num_rows = static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kRateRecords));
  const int rows = std::min({num_rows, swath_sections.size(), product.row_section_size()});
  const int fix_sections = std::min(fix.section_count, kPlanterLocationSections);
  SectionCoverage coverage;
  int previous = -1;
  uint32_t d = 0;
  for (int r = 0; r < rows; ++r) {
    if (!row_in_kdose_section(product, num_rows, r, j)) continue;
    const int s = swath_sections.Get(r);
    if (s < 0 || s >= fix_sections) continue;
    if (s != previous) d = swath_distance_ft_x100(fix.sections[s].dte);
    previous = s;
    coverage.add(product.coverage_pattern(), fix.sections[s].plt == 1, d);
  }
  return coverage;
}

void apply_kdose_coverage(const SectionCoverage& coverage, ThreadComm::SrmKdoseSection& section) {
  section.off = coverage.on ? 0 : 1;
  if (!(section.rate > 0.0f)) return;
  if (!coverage.on) {
    const float former = section.rate;
    const uint32_t previous_distance = section.distance_ft_x100;
    section.rate = 0.0f;
    section.distance_ft_x100 = coverage.distance;
    if (coverage.distance < previous_distance) section.next_rate = former;
  } else if (coverage.distance < section.distance_ft_x100) {
    section.next_rate = 0.0f;
    section.distance_ft_x100 = coverage.distance;
  }
}

// The rate of the first insecticide section that applies to row r (and its
// index), false when none does.
bool insecticide_section_of_row(const PlanterConfig& config, int r, float& rate, int& index) {
  const auto& insecticide = config.insecticide();
  if (!flag_at(insecticide.rows_enabled(), r)) return false;
  for (int i = 0; i < insecticide.section_size(); ++i) {
    const auto& section = insecticide.section(i);
    if (flag_at(section.rows_enabled(), r) && section.cal_mass() > 0.0) {
      rate = static_cast<float>(section.application_rate());
      index = i;
      return true;
    }
  }
  return false;
}

void insecticide_calibration_rates(const ProductRateContext& ctx, int r, ThreadComm::SrmDriveRecord& drive) {
  const bool on = ctx.autoload.insecticide_row_selected(r) != 0;
  const float calibration_rate = ctx.autoload.insecticide_row_rpm(r);
  const float rate = on && calibration_rate > 0.0f ? calibration_rate : 0.0f;
  drive.insecticide_rate = on ? rate : 0.0f;
  drive.next_insecticide_rate = 0.0f;
  if (!liquid_debug()) return;
  if (ctx.active_cal == kProductRatesInsecticideCalibrationId) {
    debug_printf(DLOG_TS "Liquid Rate: INSECTICIDE_CALIBRATION curr_enabled=%d next_enabled=%d rate=%.2f\n",
                 get_current_time_us(), on ? 1 : 0, 0, static_cast<double>(rate));
  } else {
    debug_printf(DLOG_TS "Liquid Rate: INSECTICIDE_VOLTAGE_CURRENT curr_enabled=%d next_enabled=%d rate=%.2f\n",
                 get_current_time_us(), on ? 1 : 0, 0, static_cast<double>(rate));
  }
}

// The prescription's insecticide rates of row r from section index, with
// the event merged into the record's single distance.
void insecticide_prescription(const ProductRateContext& ctx, int r, int index, float section_rate,
                              ThreadComm::SrmDriveRecord& drive, float& current, float& next) {
  uint32_t zone = drive.zone;
  uint32_t next_zone = drive.next_zone;
  uint32_t distance = drive.distance_ft_x100;
  if (zone == 0) {
    float feet = -1.0f;
    ctx.rx.look_ahead(ctx.fix.rows[r].state, feet, zone, next_zone);
    distance = event_distance_ft_x100(feet);
  }
  const bool has_column = index < kProductRatesInsecticideZoneSections;
  float value = 0.0f;
  if (zone != 0 && has_column && ctx.rx.insecticide_zone_rate(index, zone, value)) current = value;
  if (distance < kProductRatesNoEvent) {
    next = section_rate;
    if (next_zone != 0 && has_column && ctx.rx.insecticide_zone_rate(index, next_zone, value)) next = value;
  } else {
    next = current;
  }
  if (distance < drive.distance_ft_x100) {
    for (ThreadComm::SrmTankCommand& tank : drive.tanks) {
      tank.next_rate = tank.rate;
      tank.next_command = tank.command;
    }
    drive.distance_ft_x100 = distance;
  } else if (distance > drive.distance_ft_x100) {
    next = current;
  }
}

bool insecticide_prescription_applies(const ProductRateContext& ctx, int r) {
  return ctx.prescription_allowed && ctx.row_drive_mode == 1 && ctx.rx.loaded() &&
         ctx.vr.insecticide.control() == VariableRate::VR_MODE_AUTOMATIC &&
         ctx.fix.rows[r].state.has(STATE_LOCATION_OK);
}

// During a load only the rows of a running test keep their rate; otherwise
// the rates follow the seed commands of the row, or of its nearest seeding
// row for a row that does not seed.
void follow_seed_or_autoload(const ProductRateContext& ctx, const RateRecords& records, int r, float& current,
                             float& next) {
  if (ctx.autoload.state().active != 0) {
    if (ctx.autoload.insecticide_row_selected(r) == 0) current = 0.0f;
    next = 0.0f;
    return;
  }
  const bool non_seeding = flag_at(ctx.config.insecticide().non_seeding_row_enabled(), r);
  const int reference = std::clamp(non_seeding ? ctx.enables.nearest_seeding_row(r) : r, 0, kRateRecords - 1);
  const ThreadComm::SrmDriveRecord& seed = records.drives[reference];
  if (seed.tanks[0].command == 0 && seed.tanks[1].command == 0) current = 0.0f;
  if (seed.tanks[0].next_command == 0 && seed.tanks[1].next_command == 0) next = 0.0f;
}

}  // namespace

uint16_t kept_module_speed(uint16_t reported) { return opt::x86 != 0 ? kProductRatesDesktopModuleSpeed : reported; }

double max_liquid_motor_speed(const PlanterConfig& config, double previous) {
  const auto& sections = veltrin::config::active_drive_sections(config);
  const int count = std::min(sections.size(), kProductRatesDriveSectionsSearched);
  for (int d = 0; d < count; ++d) {
    if (!veltrin::config::is_liquid_or_granular_drive(config, d)) continue;
    const DriveSection& section = sections.Get(d);
    return static_cast<double>(section.max_pump_rpm()) * static_cast<double>(section.gear_ratio()) / 60.0;
  }
  return previous;
}

uint16_t liquid_drive_command(const PlanterConfig& config, const PlanterLocationRecord& fix, int drive, double rate,
                              int row_drive_mode, uint16_t module_speed, double max_motor_speed,
                              int32_t* speed_limited) {
  const double share = active_width_share(config, fix);
  const double travel = liquid_travel_per_revolution(config, drive, rate, share);
  const double minimum = max_motor_speed > 0.0 ? module_speed / 100.0 / max_motor_speed : -1.0;
  if (liquid_debug()) {
    debug_printf(DLOG_TS "Liquid Rate: %.2lf, Motor Distance: %.2f, Min: %.2f, Ratio: %.2f\n", get_current_time_us(),
                 rate, travel, minimum, share);
  }
  const bool limited = travel > 0.0 && travel < minimum;
  if (speed_limited != nullptr) *speed_limited = limited ? 1 : 0;
  const double scale = row_drive_mode == 1 ? kProductRatesRowDriveCommandScale : kProductRatesSectionCommandScale;
  const double command = (limited ? minimum : travel) * scale + 0.5;
  return command < kProductRatesMaxDriveCommand ? static_cast<uint16_t>(command)
                                                : static_cast<uint16_t>(kProductRatesMaxDriveCommand);
}

bool kdose_product_takes_part(const PlanterConfig& config, int product) {
  const Fertility& fertility = config.fertility();
  if (!veltrin::config::fertility_has_srm_liquid(fertility)) return false;
  if (product < 0 || product >= fertility.product_size()) return false;
  const Product& p = fertility.product(product);
  return p.enabled() && std::strcmp(p.blend_name().c_str(), translate("Disabled")) != 0;
}

void kdose_base_rates(const ProductRateContext& ctx, RateRecords& records) {
  if (!records.has_kdose) return;
  const bool autoload_active = ctx.autoload.state().active != 0;
  for (int k = 0; k < kRateKdoseProducts; ++k) {
    const bool takes_part = kdose_product_takes_part(ctx.config, k);
    const int32_t control = vr_control(ctx.vr.kdose[k]);
    const bool mode_on =
        control != VariableRate::VR_MODE_NOT_PRESENT && control != VariableRate::VR_MODE_MASTER_PLANT_OFF;
    for (int j = 0; j < kRateRecords; ++j) {
      ThreadComm::SrmKdoseSection& section = records.kdose[k].sections[j];
      section = ThreadComm::SrmKdoseSection{};
      if (!takes_part) continue;
      const Product& product = ctx.config.fertility().product(k);
      bool enabled = j < static_cast<int>(product.section_count()) && mode_on &&
                     ctx.enables.kdose_section_enable(k, j) != 0 && kdose_section_has_rows(product, j);
      if (ctx.simulated && !autoload_active) enabled = false;
      const float rate = kdose_section_rate(ctx, product, k, j, enabled);
      section.rate = enabled ? rate : 0.0f;
      section.next_rate = section.rate;
    }
  }
}

void kdose_prescription(const ProductRateContext& ctx, RateRecords& records) {
  if (!records.has_kdose || !ctx.prescription_allowed || !ctx.rx.loaded()) return;
  for (int k = 0; k < kRateKdoseProducts; ++k) {
    if (!kdose_product_takes_part(ctx.config, k)) continue;
    if (vr_control(ctx.vr.kdose[k]) != VariableRate::VR_MODE_AUTOMATIC) continue;
    const int sections =
        static_cast<int>(std::min<uint32_t>(ctx.config.fertility().product(k).section_count(), kRateRecords));
    for (int j = 0; j < sections; ++j) {
      const ProductRowLocation& element = ctx.fix.products[k].rows[j];
      if (!element.state.has(STATE_LOCATION_OK) || ctx.enables.kdose_section_enable(k, j) == 0) continue;
      ThreadComm::SrmKdoseSection& section = records.kdose[k].sections[j];
      float feet = -1.0f;
      uint32_t zone = 0;
      uint32_t next_zone = 0;
      ctx.rx.look_ahead(element.state, feet, zone, next_zone);
      section.distance_ft_x100 = event_distance_ft_x100(feet);
      float value = 0.0f;
      if (zone != 0 && ctx.rx.kdose_zone_rate(k, zone, value)) section.rate = value;
      if (feet < 0.0f || next_zone == 0) {
        section.next_rate = section.rate;
      } else if (ctx.rx.kdose_zone_rate(k, next_zone, value)) {
        section.next_rate = value;
      }
    }
  }
}

void combine_kdose_swath(const ProductRateContext& ctx, RateRecords& records, PlanterLocationRecord& fix) {
  if (!records.has_kdose) return;
  const int products = std::min(ctx.config.fertility().product_size(), kRateKdoseProducts);
  for (int k = 0; k < products; ++k) {
    if (!kdose_product_takes_part(ctx.config, k)) continue;
    const Product& product = ctx.config.fertility().product(k);
    const bool swath_events = section_takes_swath_events(product);
    for (int j = 0; j < kRateRecords; ++j) {
      ThreadComm::SrmKdoseSection& section = records.kdose[k].sections[j];
      fix.products[k].rows[j].value_a = std::bit_cast<uint32_t>(section.rate);
      if (!swath_events) continue;
      const SectionCoverage coverage = kdose_section_coverage(ctx.config, product, fix, j);
      if (coverage.any) apply_kdose_coverage(coverage, section);
    }
    if (!kdose_debug()) continue;
    const int sections = static_cast<int>(std::min<uint32_t>(product.section_count(), kRateRecords));
    for (int j = 0; j < sections; ++j) {
      const ThreadComm::SrmKdoseSection& section = records.kdose[k].sections[j];
      debug_printf(DLOG_TS "kDose %d %d:  %.3f -> %.3f in %.2f ft (%u)\n", get_current_time_us(), k, j,
                   static_cast<double>(section.rate), static_cast<double>(section.next_rate),
                   section.distance_ft_x100 / 100.0, section.distance_ft_x100);
    }
  }
}

void insecticide_rates(const ProductRateContext& ctx, RateRecords& records) {
  const auto& insecticide = ctx.config.insecticide();
  const bool calibration = ctx.active_cal == kProductRatesInsecticideCalibrationId ||
                           ctx.active_cal == kProductRatesInsecticideVoltageCurrentId;
  const int count = std::clamp(records.record_count, 0, kRateRecords);
  for (int r = 0; r < count; ++r) {
    ThreadComm::SrmDriveRecord& drive = records.drives[r];
    if (calibration) {
      insecticide_calibration_rates(ctx, r, drive);
      continue;
    }
    float section_rate = 0.0f;
    int index = -1;
    drive.insecticide_rate = 0.0f;
    drive.next_insecticide_rate = 0.0f;
    if (!insecticide.enabled() || !insecticide_section_of_row(ctx.config, r, section_rate, index)) continue;
    float current = section_rate;
    float next = section_rate;
    if (insecticide_prescription_applies(ctx, r)) {
      insecticide_prescription(ctx, r, index, section_rate, drive, current, next);
    }
    follow_seed_or_autoload(ctx, records, r, current, next);
    drive.insecticide_rate = current;
    drive.next_insecticide_rate = next;
  }
}
