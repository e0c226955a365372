// What the configuration expects on the planter, system by system and row
// entry by row entry.
#include <algorithm>
#include <optional>

#include "PlanterConfig.pb.h"
#include "comm/features/planter_feature_status.h"
#include "config/drives/fertility_rules.h"
#include "config_manager/change_classes.h"
#include "config_manager/module_row_map.h"
#include "i18n/language.h"

namespace Comm {

using ExpectedPlanter = veltrin::config::PlanterConfig_Planter;

// All three conditions must hold together. A KSORT drive with a mini hopper on a WHITE planter
// gives true, while the same planter with a WPRISM drive gives false.
bool expected_kssfr(const veltrin::config::PlanterConfig_Planter& planter) {
  const auto make = planter.make();
  return planter.drive_system() == ExpectedPlanter::DRIVE_SYSTEM_KSORT &&
         planter.feed_system() == ExpectedPlanter::FEED_TYPE_MINI_HOPPER &&
         (make == ExpectedPlanter::PLANTER_MAKE_DEERE || make == ExpectedPlanter::PLANTER_MAKE_WHITE ||
          make == ExpectedPlanter::PLANTER_MAKE_CUSTOM);
}

// Differs from expected_kssfr in three ways: WPRISM drives count as well as KSORT, the feed must
// be the 16 hopper with CCS, and the WHITE make is left out. As the two ask for different feed
// systems, one configuration never satisfies both.
bool expected_kssbc(const veltrin::config::PlanterConfig_Planter& planter) {
  const auto drive = planter.drive_system();
  const auto make = planter.make();
  return (drive == ExpectedPlanter::DRIVE_SYSTEM_KSORT || drive == ExpectedPlanter::DRIVE_SYSTEM_WPRISM) &&
         planter.feed_system() == ExpectedPlanter::FEED_TYPE_16_HOPPER_WITH_CCS &&
         (make == ExpectedPlanter::PLANTER_MAKE_DEERE || make == ExpectedPlanter::PLANTER_MAKE_CUSTOM);
}

namespace {

using Planter = veltrin::config::PlanterConfig::Planter;
using Product = veltrin::config::PlanterConfig::Fertility::Product;

// Entry 0 belongs to the bar, so one planter row fewer than there are entries can be served:
// entries 0 to 54 leave room for 54 rows.
constexpr int kExpectedMaxRows = kFeatureRowEntries - 1;

bool expected_row_control_style(const Product& product) {
  return product.control_style() == Product::CONTROL_STYLE_KDOSE_HD ||
         product.control_style() == Product::CONTROL_STYLE_KDOSE;
}

// Notes product p for slot 0 or 1 (module 1 or 2, or none: its own slot)
// unless an earlier product holds it.
void expected_note_product(std::array<int, kFeatureLiquidProducts>& modules,
                           std::array<int, kFeatureLiquidProducts>& own_slots, int module, int p) {
  // Module 0 means that the product names no module, so it is filed under its own index in a
  // separate table and cannot take the slot of a real module.
  std::array<int, kFeatureLiquidProducts>& table = module == 0 ? own_slots : modules;
  const int slot = module == 0 ? p : module - 1;
  // Configured modules count from 1, so module 1 lands in slot 0. Module 3 would give slot 2, past
  // the two slots, and is dropped, as is a negative module.
  if (slot < 0 || slot >= kFeatureLiquidProducts) return;
  int& noted = table[static_cast<std::size_t>(slot)];
  // A negative value marks a free slot. If products 0 and 1 both name module 1, product 0 keeps
  // slot 0 because the caller goes through the products in ascending order.
  if (noted < 0) noted = p;
}

using ExpectedEntries = std::array<bool, kFeatureRowEntries>;

// Marks the row entry that serves the planter row, if any.
void expected_mark_row(const ThreadComm::ModuleRowMap& row_map, ExpectedEntries& entries, int row) {
  if (const std::optional<int> e = ThreadComm::row_to_module(row_map, row)) {
    entries[static_cast<std::size_t>(*e)] = true;
  }
}

// Custom swath sections: a one-row section marks its row, a wider one the
// first of its rows whose entry reports the product.
void expected_custom_sections(const Product& product, const ThreadComm::ModuleRowMap& row_map,
                              const FeatureRows& reported, ExpectedEntries& entries) {
  // Both counts come from the configuration and are capped, so a long list cannot lead to more
  // rows than there are entries for.
  const int sections = std::min(static_cast<int>(product.section_count()), kExpectedMaxRows);
  const int listed = std::min(product.row_section_size(), kExpectedMaxRows);
  for (int s = 0; s < sections; ++s) {
    int owned = 0;
    int first_row = -1;
    int first_reporting = -1;
    for (int row = 0; row < listed; ++row) {
      // The list holds a section number for each row, so a row whose number is not below the
      // section count falls in no section and marks nothing here.
      if (product.row_section(row) != s) continue;
      ++owned;
      if (first_row < 0) first_row = row;
      const std::optional<int> e = ThreadComm::row_to_module(row_map, row);
      // Depends on the present flags at the moment of the call, so the same configuration can mark
      // another row at a later recompute.
      if (first_reporting < 0 && e && reported[static_cast<std::size_t>(*e)].present) first_reporting = row;
    }
    if (owned == 1) expected_mark_row(row_map, entries, first_row);
    // If rows 4 to 7 form one section and only rows 6 and 7 report, row 6 is marked. A wide
    // section with no reporting row marks nothing, whereas a one-row section is marked even while
    // silent.
    if (owned > 1 && first_reporting >= 0) expected_mark_row(row_map, entries, first_reporting);
  }
}

}  // namespace

// Row entries of the insecticide rows each section enables.
PlanterFeatureStatus::EntryFlags PlanterFeatureStatus::insecticide_entries() const {
  // Reads the expected flag of the insecticide system, so recompute must assign that flag before
  // it calls this. When the system is not expected, no entry is marked.
  EntryFlags entries{};
  if (!features_.in.expected) return entries;
  const int rows = std::min(static_cast<int>(config_->planter().num_rows()), kExpectedMaxRows);
  for (const auto& section : config_->insecticide().section()) {
    // The flags may outnumber the planter rows: with 16 rows and 24 flags, the last 8 are ignored.
    const int enabled = std::min(section.rows_enabled_size(), rows);
    for (int j = 0; j < enabled; ++j) {
      // Sections only add marks, so a row enabled by one section stays marked even if another
      // section has it off.
      if (section.rows_enabled(j)) expected_mark_row(row_map_, entries, j);
    }
  }
  return entries;
}

// Notes which product each liquid module serves and returns, per product
// slot, the row entries of its rows.
std::array<PlanterFeatureStatus::EntryFlags, kFeatureLiquidProducts> PlanterFeatureStatus::liquid_entries() {
  std::array<EntryFlags, kFeatureLiquidProducts> entries{};
  // Has to be emptied first, because expected_note_product never replaces a product already noted
  // and the previous configuration would otherwise stay in force. liquid_seen later uses these
  // tables to turn a module into a product.
  liquid_modules_ = {};
  const auto& fertility = config_->fertility();
  const int rows = std::min(static_cast<int>(config_->planter().num_rows()), kExpectedMaxRows);
  const int products = std::min(fertility.product_size(), kFeatureLiquidProducts);
  for (int p = 0; p < products; ++p) {
    const Product& product = fertility.product(p);
    // Modules are noted before the test for disabled products, so a product whose blend is
    // disabled still holds its module slot against later products.
    if (expected_row_control_style(product)) {
      expected_note_product(liquid_modules_.row_control, liquid_modules_.product_slot, product.row_control_module(), p);
    } else if (product.control_style() == Product::CONTROL_STYLE_MERIDOX) {
      expected_note_product(liquid_modules_.flow_sensor, liquid_modules_.product_slot, product.row_monitor_module(), p);
    }
    // A blend carrying the translated word for Disabled switches the product off just as the
    // control style does, and its entries all stay false.
    if (product.control_style() == Product::CONTROL_STYLE_DISABLED || product.blend_name() == translate("Disabled")) {
      continue;
    }
    EntryFlags& slot = entries[static_cast<std::size_t>(p)];
    // Row control products are also expected at the bar entry. For the plain KDOSE style this is
    // the only mark, since neither branch below applies to it.
    if (expected_row_control_style(product)) slot[0] = true;
    const bool by_rows = product.control_style() == Product::CONTROL_STYLE_MERIDOX ||
                         (product.control_style() == Product::CONTROL_STYLE_KDOSE_HD &&
                          product.swath_control_style() != Product::SWATH_CONTROL_STYLE_CUSTOM);
    if (by_rows) {
      for (int row = 0; row < rows; ++row) expected_mark_row(row_map_, slot, row);
    } else if (product.control_style() == Product::CONTROL_STYLE_KDOSE_HD) {
      expected_custom_sections(product, row_map_, features_.kdose_rows[static_cast<std::size_t>(p)], slot);
    }
  }
  return entries;
}

// Works in two stages: the system flags first, then the row entries, which read the system flags
// just set. It sends nothing itself; differences set changed_ and go out with the next send.
// Without a configuration the flags stay as they are.
void PlanterFeatureStatus::recompute() {
  if (!config_) return;
  const veltrin::config::PlanterConfig& config = *config_;
  const Planter& planter = config.planter();
  PlanterFeatures& f = features_;
  const bool electric = ThreadComm::has_electric_drives(config);
  const bool kalvorn = ThreadComm::kalvorn_down_force(config);
  const bool row_modules = electric || kalvorn;
  const bool wprism = planter.drive_system() == Planter::DRIVE_SYSTEM_WPRISM;
  assign_expected(f.srm, row_modules);
  assign_expected(f.kv, kalvorn);
  assign_expected(f.ed, electric);
  assign_expected(f.in, config.insecticide().insecticide_system() ==
                            veltrin::config::PlanterConfig::Insecticide::KROTOR_INSECTICIDE);
  assign_expected(f.kdose, veltrin::config::liquid_application_configured(config.fertility()));
  assign_expected(f.wprism, wprism);
  assign_expected(f.pdm, row_modules);
  assign_expected(f.pc, config.planter_control().pcs_expected());
  assign_expected(f.cpm, config.planter_control().cpm_expected());
  const bool sdrm = config.sensors().seed().sdrm_expected();
  assign_expected(f.sdrm, sdrm);
  // complete_summaries does not work out this confirmed flag and sdrm_seen sets it directly, so it
  // has to be withdrawn here once the configuration no longer expects the module.
  if (!sdrm && f.sdrm.confirmed) {
    f.sdrm.confirmed = false;
    changed_ = true;
  }
  assign_expected(f.kssfr, expected_kssfr(planter));
  assign_expected(f.kssbc, expected_kssbc(planter));
  // Kept only for comparison, so that a new down force system triggers a send even when no feature
  // flag differs.
  if (config.down_force().down_force_system() != down_force_system_) {
    down_force_system_ = config.down_force().down_force_system();
    changed_ = true;
  }

  // Both lists are built before the loop, as liquid_entries reads present flags in kdose_rows that
  // assign_expected may clear there.
  const EntryFlags insecticide = insecticide_entries();
  const std::array<EntryFlags, kFeatureLiquidProducts> liquid = liquid_entries();
  const int row_count = static_cast<int>(planter.num_rows());
  const bool ksort = planter.drive_system() == Planter::DRIVE_SYSTEM_KSORT;
  for (std::size_t e = 0; e < kFeatureRowEntries; ++e) {
    const bool bar = e == 0 && row_map_.valid();
    const std::optional<int> planter_row =
        e == 0 ? std::nullopt : ThreadComm::module_to_row(row_map_, static_cast<int>(e));
    // The map may name rows beyond the planter. With 16 rows, rows 0 to 15 pass and row 16 does
    // not.
    const bool row = planter_row && *planter_row < row_count;
    assign_expected(f.pdm_rows[e], bar);
    assign_expected(f.kv_down[e], row && f.kv.expected);
    assign_expected(f.kv_lift[e], bar && f.kv.expected);
    // The bar's drive is expected by the reports that name it.
    if (e != 0) {
      // Entry 0 is skipped because assigning false here would withdraw, at each recompute, the
      // expectation set by drive_seen or kssfr_unit_seen.
      assign_expected(f.ed_srms[0][e], row && f.ed.expected);
      // A second drive per row is expected on KSORT planters only.
      assign_expected(f.ed_srms[1][e], row && f.ed.expected && ksort);
    }
    assign_expected(f.insct_rows[e], insecticide[e]);
    assign_expected(f.ss_rows[e], row && (f.kv.expected || f.ed.expected));
    assign_expected(f.wprism_rows[e], row && f.wprism.expected);
    assign_expected(f.srms[e], (bar || row) && f.srm.expected);
    // The jc rows get no value in this loop, so an expectation set by seed_sensor_seen survives a
    // recompute.
    for (std::size_t p = 0; p < kFeatureLiquidProducts; ++p) assign_expected(f.kdose_rows[p][e], liquid[p][e]);
  }
}

}  // namespace Comm
