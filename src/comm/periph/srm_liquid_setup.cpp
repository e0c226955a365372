// The kDose pump payloads and the section data of the two liquid products:
// which section each row feeds, the sections' weights, the row width and the
// share of the planter this module's pump serves.
#include <algorithm>
#include <span>

#include "PlanterConfig.pb.h"
#include "comm/periph/srm_payload_bits.h"
#include "comm/periph/srm_setup_rules.h"

namespace Comm::srm_setup {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_ActiveRows;
using veltrin::config::PlanterConfig_Planter;
using Product = veltrin::config::PlanterConfig_Fertility_Product;

// Writes the whole payload even for a product that is switched off; only the applying bit tells
// the difference.
void fill_kdose(const PlanterConfig& config, int j, const Product& product, SrmPayload<34>& payload) {
  const auto bytes = std::span<uint8_t>(payload.bytes);
  const auto style = product.control_style();
  // The enable switch alone is not enough: two control styles and the exact blend name "Disabled"
  // each turn the product off as well.
  const bool applying = product.enabled() && style != Product::CONTROL_STYLE_MERIDOX &&
                        style != Product::CONTROL_STYLE_DISABLED && product.blend_name() != "Disabled";
  const int range = product.pressure_sensor_voltage_range();
  set_srm_field(bytes, 0, 2, 0, 2, j);
  set_srm_field(bytes, 0, 2, 2, 1, style == Product::CONTROL_STYLE_KDOSE_HD);
  set_srm_field(bytes, 0, 2, 3, 4, product.pump_style());
  set_srm_field(bytes, 0, 2, 7, 1, applying);
  set_srm_field(bytes, 0, 2, 8, 2, range == 0 || range == 1 ? range : 2);
  set_srm_field(bytes, 0, 2, 10, 1, config.fertility().kdose_no_seed_mode());
  set_srm_u8(bytes, 2, rounded(product.system_pressure_manual()));
  set_srm_u8(bytes, 3, rounded(product.system_pressure_hold()));
  set_srm_u8(bytes, 4, rounded(product.system_pressure_auto_minimum()));
  set_srm_u8(bytes, 5, rounded(product.system_pressure_auto_maximum()));
  set_srm_u8(bytes, 6, rounded(product.pump_pwm_minimum()));
  set_srm_u8(bytes, 7, rounded(product.pump_pwm_maximum()));
  set_srm_u16(bytes, 8, rounded(product.flow_meter_pulses_per_gallon()));
  set_srm_u16(bytes, 10, 0);
  set_srm_u16(bytes, 12, product.encoder_pulses_per_rev());
  set_srm_u8(bytes, 14, 0);
  set_srm_u8(bytes, 15, rounded(product.pump_pwm_frequency() / 10.0));
  // Two 12-bit offsets share bytes 16 to 18, start in the low half and stop in the high half. Only
  // the low 12 bits are kept, so -1 is stored as 0xFFF.
  set_srm_field(bytes, 16, 3, 0, 12, truncated(product.swath_start_application_offset()));
  set_srm_field(bytes, 16, 3, 12, 12, truncated(product.swath_stop_application_offset()));
  // Steps of 5 psi, truncated: both 100 and 104 are stored as 20.
  set_srm_u8(bytes, 19, truncated(product.pressure_sensor_max_psi() / 5.0));
  set_srm_field(bytes, 20, 2, 0, 12, truncated(product.application_position()));
  // Stored in fiftieths, so a rate of 1.5 becomes 75 and the largest value the byte can hold
  // stands for 5.1.
  set_srm_u8(bytes, 22, rounded(product.minimum_section_rate() * 50.0));
  set_srm_u8(bytes, 23, rounded(product.maximum_section_rate() * 50.0));
  set_srm_u8(bytes, 24, product.pump_cal_duty_cycle_0());
  set_srm_u8(bytes, 25, product.pump_cal_duty_cycle_1());
  set_srm_u16(bytes, 26, rounded(product.pump_cal_flow_0() * 100.0));
  set_srm_u16(bytes, 28, rounded(product.pump_cal_flow_1() * 100.0));
  const auto pattern = product.coverage_pattern();
  // Any pattern other than under-apply and over-apply gets the middle value, 50.
  set_srm_u8(bytes, 30,
             pattern == Product::COVERAGE_PATTERN_UNDER_APPLY  ? 0
             : pattern == Product::COVERAGE_PATTERN_OVER_APPLY ? 100
                                                               : 50);
  set_srm_u8(bytes, 31, product.manual_pwm_percent());
  set_srm_u8(bytes, 32, product.flow_rate_adjustment_pct());
  payload.written = true;
}

// The rows the product covers: half the planter on a split frame.
int64_t covered_rows(const PlanterConfig_Planter& planter, const Product& product) {
  // With an odd row count the left or odd half takes the extra row: 5 rows split into 3 and 2, so
  // the halves add up to the planter. Left and right count only on a dual front frame, odd and
  // even only on a dual rear frame; other combinations cover every row.
  const int64_t n = planter.num_rows();
  const auto rows = product.enabled_rows();
  if (planter.frame_type() == PlanterConfig_Planter::FRAME_TYPE_DUAL_FRONT) {
    if (rows == PlanterConfig_ActiveRows::PlanterConfig_ActiveRows_ACTIVE_ROWS_LEFT) return (n + 1) / 2;
    if (rows == PlanterConfig_ActiveRows::PlanterConfig_ActiveRows_ACTIVE_ROWS_RIGHT) return n / 2;
  }
  if (planter.frame_type() == PlanterConfig_Planter::FRAME_TYPE_DUAL_REAR) {
    if (rows == PlanterConfig_ActiveRows::PlanterConfig_ActiveRows_ACTIVE_ROWS_ODD) return (n + 1) / 2;
    if (rows == PlanterConfig_ActiveRows::PlanterConfig_ActiveRows_ACTIVE_ROWS_EVEN) return n / 2;
  }
  return n;
}

double edge_factor(const Product& product) {
  if (product.end_row_rate_adjustment() == Product::END_ROW_RATE_ADJUSTMENT_HALF) return 0.5;
  if (product.end_row_rate_adjustment() == Product::END_ROW_RATE_ADJUSTMENT_1_5X) return 1.5;
  return 1.0;
}

// Builds each section's weight from the row assignments, then derives from it the factor that
// turns a rate per acre into a volume per foot of travel for this module's pump.
SrmLiquidSections sections_of(const SetupFacts& facts, const Product& product, int front_row, int rear_row) {
  const PlanterConfig_Planter& planter = facts.config.planter();
  const double e = edge_factor(product);
  // The two end rows count e each.
  const double c = static_cast<double>(covered_rows(planter, product) - 2) + 2.0 * e;
  const double width = planter.effective_planter_width();
  SrmLiquidSections sections;
  // For 16 covered rows with half-rate ends, c is 14 + 2 * 0.5 = 15, so a 40-foot planter gives a
  // row width of 2.67. One covered row at half rate makes c 0, which the test keeps out of the
  // division.
  sections.row_width = c > 0 ? static_cast<float>(width / c) : 0.0f;
  const int rows = std::min(kSrmPlanterRows, product.row_section_size());
  for (int i = 0; i < rows; ++i) {
    const int32_t p = product.row_section(i);
    // A row with an out-of-range section adds no weight, and its row_section entry keeps its
    // initial value.
    if (p < 0 || p >= kSrmPlanterRows) continue;
    sections.row_section[static_cast<std::size_t>(i)] = p;
    // The weight is indexed by section, not by row. A section of four rows that includes one
    // half-rate end row weighs 3.5.
    sections.weight[static_cast<std::size_t>(p)] += static_cast<float>(i == front_row || i == rear_row ? e : 1.0);
  }
  const int32_t p =
      facts.row >= 0 && facts.row < kSrmPlanterRows ? sections.row_section[static_cast<std::size_t>(facts.row)] : -1;
  // The module's own row decides which section its pump serves. With a weight of 3.5 and c of 15,
  // the pump covers 3.5 / 15 of the width, or 9.33 of 40 feet. A first module whose row has no
  // section gets the full width, but only for the KDOSE control style; otherwise the factor keeps
  // its initial value.
  if (p >= 0) {
    const double share = c > 0 ? sections.weight[static_cast<std::size_t>(p)] / c : 1.0;
    sections.pump_factor = static_cast<float>(width * share / kSquareFeetPerAcre);
  } else if (facts.first_module && product.control_style() == Product::CONTROL_STYLE_KDOSE) {
    sections.pump_factor = static_cast<float>(width / kSquareFeetPerAcre);
  }
  sections.section_count = static_cast<int32_t>(product.section_count());
  return sections;
}

}  // namespace

void fill_liquid(const SetupFacts& facts, SrmPlanterSetup& setup) {
  const auto& products = facts.config.fertility().product();
  for (int j = 0; j < kSrmLiquidProducts; ++j) {
    // A product missing from the configuration has its section data reset, while its pump payload
    // is left untouched.
    if (j >= products.size()) {
      setup.liquid[static_cast<std::size_t>(j)] = SrmLiquidSections{};
      continue;
    }
    // Without liquid pumps, neither the payload nor the section data of a configured product is
    // changed.
    if (!setup.equipment.liquid_pumps) continue;
    fill_kdose(facts.config, j, products.Get(j), setup.kdose[static_cast<std::size_t>(j)]);
    // The end rows are read from setup, so front_row and rear_row must be set before fill_liquid
    // is called.
    setup.liquid[static_cast<std::size_t>(j)] = sections_of(facts, products.Get(j), setup.front_row, setup.rear_row);
  }
}

}  // namespace Comm::srm_setup
