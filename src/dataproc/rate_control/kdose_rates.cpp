// The kDose section rates of one fix: base rates, the prescription, and the
// swath events of each section's rows combined by coverage pattern.
#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "config/drives/fertility_rules.h"
#include "dataproc/autoload/autoload.h"
#include "dataproc/control_ports/rate_records.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "dataproc/rate_control/drive_enables.h"
#include "dataproc/rate_control/prescription_lookahead.h"
#include "dataproc/rate_control/product_rates.h"
#include "dataproc/vr_mode/vr_control_mode.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::planting::planter_model::STATE_LOCATION_OK;
using Fertility = veltrin::config::PlanterConfig_Fertility;
using Product = veltrin::config::PlanterConfig_Fertility_Product;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;

bool kdose_debug() { return opt::d_kdose != 0 || opt::d_detailed_log != 0; }

// A missing mode reads as not present, which the base rates treat as off and the prescription
// treats as not automatic.
int32_t vr_control(VRControlMode* mode) {
  return mode != nullptr ? mode->control() : VariableRate::VR_MODE_NOT_PRESENT;
}

// A swath section's distance to its next change in hundredths of a foot,
// 0 when negative.
uint32_t swath_event_distance(const SwathSectionLocation& section) {
  // The negative case is settled here because event_distance_ft_x100 would turn it into the
  // no-event distance, while a swath section needs it as a change due now. A distance of 12.5 ft
  // gives 1250.
  return section.adte < 0.0f ? 0 : event_distance_ft_x100(section.adte);
}

// Whether section j of the product has no rows or at least one enabled row.
bool kdose_section_has_rows(const Product& product, int j) {
  // The two row lists can differ in length, so only rows present in both are read.
  const int rows = std::min({product.row_section_size(), product.row_enabled_size(), kRateRecords});
  bool any = false;
  for (int r = 0; r < rows; ++r) {
    if (product.row_section(r) != j) continue;
    if (product.row_enabled(r)) return true;
    any = true;
  }
  // No enabled row was found. If any is set, the section has rows and they are all disabled; if
  // not, no row names the section and it is left free to run.
  return !any;
}

// The source of the rate is chosen in a fixed order: a running load, then manual mode, then the
// current rate in an automatic mode, then the product's default rate. The enabled flag can be
// cleared here but never set, so an earlier reason for being off stands.
float kdose_section_rate(const ProductRateContext& ctx, const Product& product, int k, int j, bool& enabled) {
  const ProductRowLocation& element = ctx.fix.products[k].rows[j];
  // The element carries its rates as raw 32-bit patterns, so they are reinterpreted and not
  // converted. combine_kdose_swath writes value_a of the same element, so the base rates must be
  // taken before that step.
  const float current = std::bit_cast<float>(element.value_a);
  const float manual = std::bit_cast<float>(element.value_b);
  const float fallback = product.default_rate();
  if (ctx.autoload.state().active != 0) {
    enabled = enabled && ctx.autoload.kdose_product_selected(k) != 0;
    const float test = ctx.autoload.kdose_rate(k, j, current, ctx.dt_s);
    // A test rate of 0 is kept as a real rate; only a negative or NaN one gives way to the
    // default.
    return test >= 0.0f ? test : fallback;
  }
  const int32_t amode = ctx.vr.kdose[k] != nullptr ? ctx.vr.kdose[k]->amode() : 0;
  // Manual mode needs a rate above 0, unlike the automatic branch below, where a current rate of 0
  // is accepted.
  if (amode == VariableRate::VR_MODE_MANUAL) return manual > 0.0f ? manual : fallback;
  const bool automatic = amode == VariableRate::VR_MODE_AUTOMATIC || amode == VariableRate::VR_MODE_AUTOMATIC_HOLD;
  if (automatic && product.use_current_rate()) return current >= 0.0f ? current : fallback;
  return fallback;
}

// The kept swath state and distance of a kDose section's rows.
struct SectionCoverage {
  // False until a row is added; combine_kdose_swath then leaves the section's record as it was.
  bool any = false;
  bool on = false;
  uint32_t distance = 0;
  // The counts and sums serve the 50/50 split alone; the other patterns work from on and distance.
  int n_on = 0;
  int n_off = 0;
  uint64_t sum_on = 0;
  uint64_t sum_off = 0;

  void add(Product::CoveragePattern pattern, bool row_on, uint32_t d) {
    if (pattern == Product::COVERAGE_PATTERN_SPLIT_50_50) {
      add_split(row_on, d);
    } else if (!any) {
      // The first row sets the state whatever the pattern. With a pattern not handled below, it
      // also remains the result.
      on = row_on;
      distance = d;
    } else if (pattern == Product::COVERAGE_PATTERN_UNDER_APPLY) {
      // Under-apply: one row that is off turns the section off. While on, the nearest change
      // counts, as the first row to go off ends it; while off, the farthest counts, as the last
      // row must come back. Rows on at 500, on at 300, off at 800 and off at 200 give on 500, on
      // 300, off 800, off 800.
      if (on && !row_on) {
        on = false;
        distance = d;
      } else if (on) {
        distance = std::min(distance, d);
      } else {
        distance = std::max(distance, d);
      }
    } else if (pattern == Product::COVERAGE_PATTERN_OVER_APPLY) {
      // Over-apply is the mirror image: one row that is on keeps the section on until the farthest
      // change, and an off section comes on at the nearest. Rows off at 400, off at 250 and on at
      // 900 give off 400, off 250, on 900.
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

  // The result is worked out again after each row from the running totals, so it is valid whenever
  // the caller stops adding. With equal counts and equal sums neither branch below runs, and the
  // result of the row before stands.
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
      // Adding half the count before dividing rounds the mean to the nearest unit: on rows at 200
      // and 301 give (1 + 501) / 2 = 251.
      distance = static_cast<uint32_t>((static_cast<uint64_t>(n_on / 2) + sum_on) / static_cast<uint64_t>(n_on));
    } else if (n_off > 0 && (n_on < n_off || sum_off < sum_on)) {
      on = false;
      distance = static_cast<uint32_t>((static_cast<uint64_t>(n_off / 2) + sum_off) / static_cast<uint64_t>(n_off));
    }
  }
};

// A product refused here still gets its base and prescription rates; combine_kdose_swath just
// skips its swath step. The last test is needed because rows are tied to sections through
// row_section.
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
  // The partner formula swaps the last two rows: with 16 rows, row 14 gives 32 - 3 - 14 = 15 and
  // row 15 gives 14. On a one-row planter it gives -1, which partner_in rejects.
  return r >= num_rows - 2 && partner_in(2 * num_rows - 3 - r);
}

SectionCoverage kdose_section_coverage(const PlanterConfig& config, const Product& product,
                                       const PlanterLocationRecord& fix, int j) {
  const auto& swath_sections = config.swath_control().row_swath_section();
  const int num_rows = static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kRateRecords));
  // Every list indexed by row limits the count, so the look-ups below stay within their bounds.
  const int rows = std::min({num_rows, swath_sections.size(), product.row_section_size()});
  const int fix_sections = std::min(fix.section_count, kPlanterLocationSections);
  SectionCoverage coverage;
  int previous = -1;
  uint32_t d = 0;
  for (int r = 0; r < rows; ++r) {
    if (!row_in_kdose_section(product, num_rows, r, j)) continue;
    const int s = swath_sections.Get(r);
    // A row without a swath section in this fix has no say. If that holds for all rows of the
    // section, the coverage stays empty.
    if (s < 0 || s >= fix_sections) continue;
    // Neighbouring rows often share a swath section, so its distance is converted once per run of
    // rows. previous starts at -1, which no accepted section equals, so the first row does the
    // conversion.
    if (s != previous) d = swath_event_distance(fix.sections[s]);
    previous = s;
    coverage.add(product.coverage_pattern(), fix.sections[s].plt == 1, d);
  }
  return coverage;
}

void apply_kdose_coverage(const SectionCoverage& coverage, ThreadComm::SrmKdoseSection& section) {
  // Set ahead of the rate test below, so a section with a rate of 0 still reports its swath state.
  section.off = coverage.on ? 0 : 1;
  if (!(section.rate > 0.0f)) return;
  if (!coverage.on) {
    const float former = section.rate;
    const uint32_t previous_distance = section.distance_ft_x100;
    section.rate = 0.0f;
    section.distance_ft_x100 = coverage.distance;
    // Swath return comes before the change already recorded, so the rate in force resumes there.
    // With rate 10 changing to 12 at 2000 and swath return at 500, the record becomes 0, then 10
    // at 500. With swath return at 3000, next_rate stays 12 for that distance.
    if (coverage.distance < previous_distance) section.next_rate = former;
  } else if (coverage.distance < section.distance_ft_x100) {
    section.next_rate = 0.0f;
    section.distance_ft_x100 = coverage.distance;
  }
}

}  // namespace

// The gate shared by the base, prescription and swath steps. The index is checked before the
// product is read, so callers may pass any number; the blend name is compared with what translate
// returns for "Disabled".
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
      // Every section is cleared, including those beyond the section count and those of products
      // that take no part, so nothing from an earlier fix remains. This is why this step has to
      // come before the prescription and swath steps.
      section = ThreadComm::SrmKdoseSection{};
      if (!takes_part) continue;
      const Product& product = ctx.config.fertility().product(k);
      bool enabled = j < static_cast<int>(product.section_count()) && mode_on &&
                     ctx.enables.kdose_section_enable(k, j) != 0 && kdose_section_has_rows(product, j);
      // In simulation the sections run only while a load is active.
      if (ctx.simulated && !autoload_active) enabled = false;
      const float rate = kdose_section_rate(ctx, product, k, j, enabled);
      section.rate = enabled ? rate : 0.0f;
      // Equal rates mean no change ahead; the later steps put in a different next rate when they
      // find an event.
      section.next_rate = section.rate;
    }
  }
}

void kdose_prescription(const ProductRateContext& ctx, RateRecords& records) {
  if (!records.has_kdose || !ctx.prescription_allowed || !ctx.rx.loaded()) return;
  for (int k = 0; k < kRateKdoseProducts; ++k) {
    if (!kdose_product_takes_part(ctx.config, k)) continue;
    // Automatic hold is left out here, so a held product keeps the rate that kdose_base_rates gave
    // it.
    if (vr_control(ctx.vr.kdose[k]) != VariableRate::VR_MODE_AUTOMATIC) continue;
    const int sections =
        static_cast<int>(std::min<uint32_t>(ctx.config.fertility().product(k).section_count(), kRateRecords));
    for (int j = 0; j < sections; ++j) {
      const ProductRowLocation& element = ctx.fix.products[k].rows[j];
      // Without the enable test, the zone rate below would overwrite the 0 given to a section that
      // is switched off.
      if (!element.state.has(STATE_LOCATION_OK) || ctx.enables.kdose_section_enable(k, j) == 0) continue;
      ThreadComm::SrmKdoseSection& section = records.kdose[k].sections[j];
      // look_ahead leaves the distance and next zone alone when it finds no change, so these
      // starting values are the "nothing found" answer. The -1 becomes the no-event distance
      // below.
      float feet = -1.0f;
      uint32_t zone = 0;
      uint32_t next_zone = 0;
      ctx.rx.look_ahead(element.state, feet, zone, next_zone);
      section.distance_ft_x100 = event_distance_ft_x100(feet);
      float value = 0.0f;
      if (zone != 0 && ctx.rx.kdose_zone_rate(k, zone, value)) section.rate = value;
      // With no zone ahead the next rate follows the rate just set. If there is a next zone but
      // the table has no rate for it, next_rate keeps its base value.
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
      // Stored before the swath events are applied, so the fix shows the section's rate even where
      // the swath step then sets the record to 0.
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
