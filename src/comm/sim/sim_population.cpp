// The builds of the simulated population from a planter configuration. The
// row count is clamped to 54 before any use, so a damaged header never
// makes more than 55 row modules nor indexes past the 54-row tables.
#include "comm/sim/sim_population.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "PlanterConfig.pb.h"
#include "comm/datasets/row_unit_data_message.h"
#include "comm/sim/cpm_sim_periph.h"
#include "comm/sim/lnm_sim_periph.h"
#include "comm/sim/nbm_sim_periph.h"
#include "comm/sim/tessik_conn_sim_periph.h"
#include "config/drives/drive_sections.h"
#include "config/planter/planter_row_map.h"
#include "config/swath/swath_outputs.h"
#include "config_manager/change_classes.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Comm {
namespace {

using veltrin::config::PlanterConfig;
using SimPlanter = veltrin::config::PlanterConfig_Planter;
using SimSeed = veltrin::config::PlanterConfig_PlanterSensors_Seed;
using SimDownForce = veltrin::config::PlanterConfig_DownForce;
using SimFertility = veltrin::config::PlanterConfig_Fertility;
using SimLiquidProduct = veltrin::config::PlanterConfig_Fertility_Product;
using SimSwath = veltrin::config::PlanterConfig_SwathControl;
using SimDriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

// Module 0 heads the chain and serves no row: the display gives row r to
// module r + 1. It is the lift module, the pump module or a plain one.
constexpr int kSimHeadModules = 1;
constexpr int kSimMaxRowModules = kSimMaxRows + kSimHeadModules;
// A custom row output packs both numbers into one value: 35 is connector 2 (35 / 16), output 3 (35
// % 16).
constexpr int kSimOutputsPerConnector = 16;
// The kinds of row module.
constexpr uint8_t kSimPlainRowModule = 0;
constexpr uint8_t kSimKalvornRowModule = 1;
constexpr uint8_t kSimKalvornLiftModule = 2;
// The seed sensor kinds a row module detects.
constexpr uint8_t kSimSeedSensor = 1;
constexpr uint8_t kSimGlimoraSensor = 2;
// The test stand's drives report this state while they are ready.
constexpr uint8_t kSimStandDriveReady = 4;
constexpr uint64_t kSimStandSerial = 0x5354414E44ull;

// The planter's rows, read as the signed count a damaged file may hold, within 0 to 54.
int sim_rows(const PlanterConfig& config) {
  // The cast comes before the clamp so that a count of 0xFFFFFFFF reads as -1 and gives 0 rows;
  // clamped as an unsigned number it would give 54.
  return std::clamp(static_cast<int32_t>(config.planter().num_rows()), 0, kSimMaxRows);
}

bool senses_seeds_on_row_modules(const PlanterConfig& config) {
  return config.sensors().seed().last_seed_mode() == SimSeed::SEED_MODE_SRM;
}

// The rows the option d_sim_glimora_rows lists (0-based, comma-separated);
// entries that are not such a row are ignored.
std::array<bool, kSimMaxRows> glimora_rows() {
  // Walks the text from comma to comma. A number counts only if the comma or the end of the text
  // follows it directly, so "1,5x,7" marks rows 1 and 7, and "3 ,4" marks row 4 alone because of
  // the blank after the 3. An empty entry leaves end at the start of the entry and is skipped, and
  // a null option gives no rows at all.
  std::array<bool, kSimMaxRows> rows{};
  const char* at = opt::d_sim_glimora_rows;
  while (at != nullptr && *at != '\0') {
    char* end = nullptr;
    const long row = std::strtol(at, &end, 10);
    if (end != at && (*end == ',' || *end == '\0') && row >= 0 && row < kSimMaxRows)
      rows[static_cast<std::size_t>(row)] = true;
    at = std::strchr(at, ',');
    if (at != nullptr) ++at;
  }
  return rows;
}

bool has_kalvorn_lift(const PlanterConfig& config) {
  return config.down_force().lift_force_system() == SimDownForce::LIFT_FORCE_SYSTEM_KALVORN;
}

// The reading of a Kalvorn row's load pin under kSimKalvornRowLoadLbs, at
// the module's zero and gain that the display sets from the row's load
// sensor calibration (counts and pounds per count); the factory pin
// sensor's calibration for a row without one.
constexpr double kSimKalvornRowLoadLbs = 450.0;
constexpr float kSimFactoryPinGain = 0.085f;
constexpr int32_t kSimFactoryPinZero = 32'000;
constexpr double kSimPinFullScale = 4095.0;

// Works backwards from the load to the raw reading: the pounds divided by the module's gain are
// the counts above its zero. With a module gain of 0.5 and a module zero of 1000, 450 pounds are
// 900 counts and the pin reads 1900.
uint16_t kalvorn_load_pin_bits(const PlanterConfig& config, int row) {
  const auto& load = config.sensors().load();
  // A row whose gain is zero or negative counts as uncalibrated too. Gain and zero then both come
  // from the factory values, so the two are not mixed from different sensors.
  const bool calibrated = row < load.row_size() && load.row(row).gain() > 0.0f;
  const float gain = row_unit_module_gain(calibrated ? load.row(row).gain() : kSimFactoryPinGain);
  const int32_t zero = row_unit_module_zero_offset(calibrated ? load.row(row).zero_offset() : kSimFactoryPinZero);
  // The converted gain is checked again before the division; without a positive one the pin reads
  // just its zero, as if unloaded.
  const double bits = gain > 0.0f ? zero + kSimKalvornRowLoadLbs / gain : zero;
  // Adding 0.5 makes the truncating cast round to the nearest count. The clamp has to come before
  // the cast, since a negative or very large double does not fit the 16-bit result.
  return static_cast<uint16_t>(std::clamp(bits + 0.5, 0.0, kSimPinFullScale));
}

bool is_kdose_system(SimFertility::FertilitySystem system) {
  return system == SimFertility::FERTILITY_SYSTEM_KDOSE_HD || system == SimFertility::FERTILITY_SYSTEM_KDOSE;
}

// Wider than is_kdose_system: a Meridox system has a pump module as well, although liquid_flags
// sets no flags for it.
bool runs_a_pump_module(const PlanterConfig& config) {
  const auto system = config.fertility().fertility_system();
  return is_kdose_system(system) || system == SimFertility::FERTILITY_SYSTEM_MERIDOX;
}

bool is_kdose_style(SimLiquidProduct::ControlStyle style) {
  return style == SimLiquidProduct::CONTROL_STYLE_KDOSE_HD || style == SimLiquidProduct::CONTROL_STYLE_KDOSE;
}

// The flag and section tables have room for two products, so loops over the products use this
// count and ignore further ones in the configuration.
int liquid_products(const PlanterConfig& config) {
  return std::min(config.fertility().product_size(), kSimLiquidProducts);
}

using SimLiquidFlags = std::array<std::array<bool, kSimLiquidProducts>, kSimMaxRowModules>;

// Module 0 stands for the pump of each kDose product; with kDose HD the
// module of the first row of each section carries the flag.
SimLiquidFlags liquid_flags(const PlanterConfig& config, int rows) {
  // Indexed by module, then by product. Disabled products and systems other than kDose keep all
  // their flags false.
  SimLiquidFlags flags{};
  const SimFertility& fertility = config.fertility();
  if (!is_kdose_system(fertility.fertility_system())) return flags;
  for (int p = 0; p < liquid_products(config); ++p) {
    const auto product_index = static_cast<std::size_t>(p);
    const SimLiquidProduct& product = fertility.product(p);
    if (!product.enabled()) continue;
    if (is_kdose_style(product.control_style())) flags[0][product_index] = true;
    // Section flags need both the product and the whole system to be kDose HD. A plain kDose
    // product stops here with only the pump flag on module 0.
    if (product.control_style() != SimLiquidProduct::CONTROL_STYLE_KDOSE_HD ||
        fertility.fertility_system() != SimFertility::FERTILITY_SYSTEM_KDOSE_HD) {
      continue;
    }
    // The limit is applied while the count is still unsigned, so a huge count from a damaged file
    // becomes 54 and cannot turn negative in the cast.
    const auto sections = static_cast<int>(std::min<uint32_t>(product.section_count(), kSimMaxRows));
    const int section_rows = std::min({product.row_section_size(), kSimMaxRows, rows});
    std::array<bool, kSimMaxRows> seen{};
    for (int r = 0; r < section_rows; ++r) {
      const int32_t section = product.row_section(r);
      // Only the first row of a section gets past this test. Rows with sections 0, 0, 1, 1 flag
      // rows 0 and 2, which are modules 1 and 3. A section number outside the product's count is
      // skipped before it is used as an index.
      if (section < 0 || section >= sections || seen[static_cast<std::size_t>(section)]) continue;
      seen[static_cast<std::size_t>(section)] = true;
      flags[static_cast<std::size_t>(r + kSimHeadModules)][product_index] = true;
    }
  }
  return flags;
}

// The whole built-in layout of the planter, or the custom outputs of its
// rows that name a connector 0 to 3 and an output 0 to 15.
std::array<SimConnectorOutput, kSimMaxRows> planter_connector_outputs(const PlanterConfig& config, int rows) {
  std::array<SimConnectorOutput, kSimMaxRows> outputs{};
  const SimPlanter& planter = config.planter();
  if (planter.type() == SimPlanter::PLANTER_TYPE_CUSTOM) {
    const int named = std::min(rows, planter.row_tk_output_size());
    for (int r = 0; r < named; ++r) {
      const int32_t value = planter.row_tk_output(r);
      const int connector = value / kSimOutputsPerConnector;
      const int output = value % kSimOutputsPerConnector;
      // Both lower bounds are needed because C++ division truncates toward zero: -5 gives
      // connector 0 with output -5, while -16 gives connector -1 with output 0. A rejected row
      // keeps the default {0, 0}.
      if (connector >= 0 && connector < kSimMaxConnectors && output >= 0) {
        outputs[static_cast<std::size_t>(r)] = {connector, output};
      }
    }
    return outputs;
  }
  const std::optional<int> found = veltrin::config::find_planter_row_map(planter.type(), rows);
  // A planter type and row count without a layout of their own fall back to the last layout in the
  // table, so the rows still get outputs.
  const auto& layout = veltrin::config::planter_row_map(found.value_or(veltrin::config::kLastPlanterRowMap));
  // Copies all 54 entries, also those past the planter's row count; build_connectors looks only at
  // the first rows of them.
  for (int r = 0; r < kSimMaxRows; ++r) {
    const veltrin::config::RowOutput& pair = layout.outputs[static_cast<std::size_t>(r)];
    outputs[static_cast<std::size_t>(r)] = {pair.connector, pair.output};
  }
  return outputs;
}

// Swath outputs or hydraulic drive sections need a Lintrel module: a
// planter set up with them has one, which the display has yet to find.
bool lintrel_module_needed(const PlanterConfig& config) {
  // Electric drives rule the need out first, whatever the swath style or the drive sections say.
  if (ThreadComm::has_electric_drives(config)) return false;
  const auto style = config.swath_control().control_style();
  if (style == SimSwath::CONTROL_ROW_CLUTCHES || style == SimSwath::CONTROL_DRIVELINE_DISCONNECTS ||
      style == SimSwath::CONTROL_HYDRAULIC_DRIVE) {
    return true;
  }
  // For the remaining swath styles, one drive section in any state but disabled is enough.
  const auto& sections = veltrin::config::active_drive_sections(config);
  return std::any_of(sections.begin(), sections.end(),
                     [](const auto& section) { return section.state() != SimDriveSection::VR_DRIVE_STATE_DISABLED; });
}

// The configuration's own expectations come first, the second module's flag before the first's:
// since modules are numbered from 0, a flag for the second alone still gives two. Only when
// neither flag is set does the need decide, and it adds one module at most.
int lintrel_modules_expected(const PlanterConfig& config) {
  const auto& expected = config.lintrel().expected();
  if (expected.size() >= 2 && expected[1]) return 2;
  if (expected.size() >= 1 && expected[0]) return 1;
  return lintrel_module_needed(config) ? 1 : 0;
}

}  // namespace

SimPopulation::SimPopulation(SimImageVersion& tk_version, SimImageVersion& lnm_version, SimImageVersion& nbm_version,
                             const FirmwareVersion& srm_version, std::string nbm_serial_path)
    : tk_version_(tk_version),
      lnm_version_(lnm_version),
      nbm_version_(nbm_version),
      srm_version_(srm_version),
      nbm_serial_path_(std::move(nbm_serial_path)) {
  // -1 marks a row or section without a module. The zeros the arrays start with would send them
  // all to module 0, the head.
  row_to_module_.fill(-1);
  for (auto& sections : section_to_module_) sections.fill(-1);
}

SimPopulation::~SimPopulation() = default;

// The order matters at the end of the chain: build_seed_gate joins the connectors to the Lintrel
// modules, so both must have been built for this configuration before it runs. The test stand
// replaces all of these steps and returns early.
void SimPopulation::build(const veltrin::config::PlanterConfig& config,
                          std::span<const int32_t, kSimMaxRows> rum_rows) {
  if (opt::cxultra != 0) {
    build_test_stand();
    return;
  }
  test_stand_ = false;
  build_row_modules(config);
  build_connectors(config, rum_rows);
  build_lintrel_modules(config);
  build_seed_gate(config);
  // Unlike the row and control modules, the Nimbrel module is made anew at each build. It is
  // handed the same serial number file each time.
  nimbrel_.reset();
  if (ThreadComm::nimbrel_module_expected(config))
    nimbrel_ = std::make_unique<NbmSimPeriph>(nbm_version_, nbm_serial_path_);
  const bool planter_control = config.planter_control().pcs_expected();
  if (!config.planter_control().cpm_expected()) {
    cpm_.reset();
  } else if (!cpm_ || cpm_->planter_control() != planter_control) {
    cpm_ = std::make_unique<CpmSimPeriph>(planter_control);
  }
  if (opt::debug_sim != 0) {
    debug_printf(DLOG_TS
                 "Simulator: %d row modules, %d Tessik Connectors, %d Lintrel modules, %d Nimbrel modules, "
                 "%d control modules\n",
                 get_current_time_us(), row_module_count(), connector_count(), lintrel_count(), nimbrel_ ? 1 : 0,
                 cpm_ ? 1 : 0);
  }
}

void SimPopulation::build_test_stand() {
  test_stand_ = true;
  pump_module_ = false;
  lift_module_ = false;
  // The stand's module serves no row or section, so lookups by row or section give null. It is
  // reached as row_module(0).
  row_to_module_.fill(-1);
  for (auto& sections : section_to_module_) sections.fill(-1);
  connectors_.clear();
  row_to_output_.fill({});
  lintrel_modules_.clear();
  nimbrel_.reset();
  cpm_.reset();
  // Built aside first, so that the running chain can be compared with it and is replaced only if
  // the modules differ.
  SimSrmChain built;
  SrmSimPeriph& meter = built.add(kSimStandSerial, srm_version_);
  meter.set_drive_flags(true, true, false);
  meter.set_drive_state(kSimStandDriveReady);
  // The stand runs no belt: its belt stands.
  meter.set_belt(true, false);
  // A replay's new start finds the stand's module running.
  if (!row_modules_.same_modules(built)) row_modules_ = std::move(built);
  if (opt::debug_sim != 0) debug_printf(DLOG_TS "Simulator: the test stand's row module\n", get_current_time_us());
}

void SimPopulation::build_row_modules(const veltrin::config::PlanterConfig& config) {
  SimSrmChain built;
  add_row_modules(config, built);
  // A replay's new start finds the planter's modules running, as a real
  // planter's: only a planter of other modules gets new ones.
  if (!row_modules_.same_modules(built)) row_modules_ = std::move(built);
}

// Fills the given chain and, as it goes, this object's flags and maps. The caller may discard the
// chain and keep the running one, which works because the maps hold module indexes rather than
// pointers into the chain.
void SimPopulation::add_row_modules(const veltrin::config::PlanterConfig& config, SimSrmChain& chain) {
  // Cleared before the early return below, so a planter without row modules does not inherit the
  // routes or the head module's roles from the last build.
  pump_module_ = false;
  lift_module_ = false;
  row_to_module_.fill(-1);
  for (auto& sections : section_to_module_) sections.fill(-1);
  const bool electric = ThreadComm::has_electric_drives(config);
  // Row modules exist for any one of three reasons: electric drives, seed sensing on the row
  // modules, or Kalvorn down force. Otherwise the chain stays empty, without even a head module.
  if (!electric && !senses_seeds_on_row_modules(config) && !ThreadComm::kalvorn_down_force(config)) return;

  const int rows = sim_rows(config);
  // Both flags describe module 0 and are set independently, so it can be the lift and the pump
  // module at once.
  lift_module_ = has_kalvorn_lift(config);
  pump_module_ = runs_a_pump_module(config);
  // A planter that needs row modules but has 0 rows still gets the head module; one with 54 rows
  // gets 55 modules.
  const int count = rows + kSimHeadModules;

  const SimLiquidFlags flags = liquid_flags(config, rows);
  const auto drive = config.planter().drive_system();
  const bool second_drive = drive == SimPlanter::DRIVE_SYSTEM_KSORT || drive == SimPlanter::DRIVE_SYSTEM_WPRISM;
  const uint8_t kalvorn_kind = ThreadComm::kalvorn_down_force(config) ? kSimKalvornRowModule : kSimPlainRowModule;
  const bool seed_sensor = electric || senses_seeds_on_row_modules(config);
  // A test may leave the Kalvorn sensors off the planter.
  const bool kalvorn_sensors = kalvorn_kind == kSimKalvornRowModule && opt::d_sim_without_kalvorn_sensors == 0;
  const std::array<bool, kSimMaxRows> glimora = glimora_rows();
  for (int m = 0; m < count; ++m) {
    SrmSimPeriph& module = chain.add(static_cast<uint64_t>(m), srm_version_);
    // The head module turns no seed drive, so the second drive and the belt, which both depend on
    // this flag, are left off it too.
    const bool first_drive = electric && m >= kSimHeadModules;
    // Without a Kalvorn lift, module 0 gets the same kind as the row modules.
    module.set_kalvorn_mode(lift_module_ && m == 0 ? kSimKalvornLiftModule : kalvorn_kind);
    module.set_drive_flags(first_drive, first_drive && second_drive, config.insecticide().enabled());
    const auto& module_flags = flags[static_cast<std::size_t>(m)];
    module.set_liquid_flags(module_flags[0], module_flags[1]);
    // The option counts rows, not modules: row 0 in the list is module 1. The test on m comes
    // first so that the head module does not index with -1.
    const bool glimora_row = m >= kSimHeadModules && glimora[static_cast<std::size_t>(m - kSimHeadModules)];
    // 0 stands for no seed sensor, as on a planter that has row modules for its Kalvorn down force
    // alone.
    module.set_seed_sensor_detection(seed_sensor ? (glimora_row ? kSimGlimoraSensor : kSimSeedSensor) : 0);
    module.set_gyro(electric && m < kSimHeadModules);
    // A planter file that holds Vellox settings has a belt behind each row's module.
    module.set_belt(first_drive && config.has_vellox());
    if (kalvorn_sensors && m >= kSimHeadModules) {
      module.set_load_pin(kalvorn_load_pin_bits(config, m - kSimHeadModules));
    }
    module.set_supply_report(kalvorn_sensors && m < kSimHeadModules);
  }

  // Rows past the planter's count keep -1, so asking for their module gives null.
  for (int r = 0; r < rows; ++r) row_to_module_[static_cast<std::size_t>(r)] = r + kSimHeadModules;
  for (int p = 0; p < liquid_products(config); ++p) {
    const SimLiquidProduct& product = config.fertility().product(p);
    auto& sections = section_to_module_[static_cast<std::size_t>(p)];
    const int section_rows = std::min(product.row_section_size(), rows);
    for (int r = 0; r < section_rows; ++r) {
      const int32_t section = product.row_section(r);
      // The first row of a section decides its module, as in liquid_flags, but here disabled
      // products and other control styles are mapped too. Row sections 1, 1, 0 send section 1 to
      // module 1 and section 0 to module 3.
      if (section < 0 || section >= kSimMaxRows || sections[static_cast<std::size_t>(section)] != -1) continue;
      sections[static_cast<std::size_t>(section)] = r + kSimHeadModules;
    }
  }
}

void SimPopulation::build_connectors(const veltrin::config::PlanterConfig& config,
                                     std::span<const int32_t, kSimMaxRows> rum_rows) {
  connectors_.clear();
  row_to_output_.fill({});
  // Connectors exist only where they sense the seeds. The outputs were reset above, so other
  // planters report {0, 0} for each row.
  if (ThreadComm::has_electric_drives(config) ||
      config.sensors().seed().last_seed_mode() != SimSeed::SEED_MODE_TESSIK_CONN) {
    return;
  }
  const int rows = sim_rows(config);
  row_to_output_ = planter_connector_outputs(config, rows);

  // At least two connectors, and an even number of them: if the rows reach connector 2, the count
  // of 3 becomes 4. The limit is applied last, after the rounding.
  int count = 2;
  for (int r = 0; r < rows; ++r) count = std::max(count, row_to_output_[static_cast<std::size_t>(r)].connector + 1);
  if (count % 2 == 1) ++count;
  count = std::min(count, kSimMaxConnectors);

  for (int j = 0; j < count; ++j) {
    connectors_.push_back(std::make_unique<TessikConnSimPeriph>(static_cast<uint8_t>(j), tk_version_));
    connectors_.back()->set_flow_meter(&liquid_pump_);
  }
  const std::array<bool, kSimMaxRows> glimora = glimora_rows();
  for (int r = 0; r < rows; ++r) {
    const auto at = static_cast<std::size_t>(r);
    const SimConnectorOutput& place = row_to_output_[at];
    // A row placed beyond the connectors that exist is left without a channel, which also keeps
    // the index below within the vector. Its entry in row_to_output_ stays as the layout gave it.
    if (place.connector >= count || place.output >= kSimOutputsPerConnector) continue;
    connectors_[static_cast<std::size_t>(place.connector)]->set_channel(place.output, static_cast<uint8_t>(r),
                                                                        rum_rows[at] != 0, glimora[at]);
  }
}

void SimPopulation::build_lintrel_modules(const veltrin::config::PlanterConfig& config) {
  lintrel_modules_.clear();
  // Configured even when no Lintrel module follows, because the connectors built before this
  // already hold a pointer to the pump as their flow meter.
  liquid_pump_.configure(config);
  const int count = lintrel_modules_expected(config);
  const int outputs = veltrin::config::swath_output_count(config);
  const auto& serials = veltrin::config::active_serial_drives(config);
  for (int k = 0; k < count; ++k) {
    lintrel_modules_.push_back(std::make_unique<LnmSimPeriph>(k, outputs, lnm_version_));
    LnmSimPeriph& module = *lintrel_modules_.back();
    module.set_liquid_pump(&liquid_pump_);
    module.state().set_orientation(static_cast<int>(config.lintrel().orientation()));
    // Serial drives 2k and 2k + 1 are wired to the module's serial outputs
    // when the configuration enables them.
    for (int output = 0; output < kLnmSimSerialDrives; ++output) {
      const int drive = kLnmSimSerialDrives * k + output;
      // The size test guards Get: a module's output past the end of the configured drives is set
      // to off.
      module.state().set_serial_drive(
          output, drive < serials.size() && serials.Get(drive).state() ==
                                                veltrin::config::PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_ENABLED);
    }
    module.state().set_reported_event(opt::d_sim_lnm_event);
    module.set_own_reports(true);
  }
}

void SimPopulation::build_seed_gate(const veltrin::config::PlanterConfig& config) {
  // Without Lintrel modules nothing gates the rows, so the connectors are given no seed gate.
  if (lintrel_modules_.empty()) return;
  std::vector<const LnmSimState*> states;
  // The states go in module order, so entry k belongs to Lintrel module k.
  for (const auto& module : lintrel_modules_) states.push_back(&module->state());
  seed_gate_.configure(config, states);
  for (const auto& connector : connectors_) connector->set_seed_gate(&seed_gate_);
}

SrmSimPeriph* SimPopulation::row_module(int index) {
  // The lower bound does more than catch bad callers: the row and section lookups below pass the
  // -1 of an unmapped entry straight in and rely on getting null back.
  if (index < 0 || index >= row_module_count()) return nullptr;
  return &row_modules_.module(static_cast<std::size_t>(index));
}

SrmSimPeriph* SimPopulation::row_module_of_row(int row) {
  if (row < 0 || row >= kSimMaxRows) return nullptr;
  return row_module(row_to_module_[static_cast<std::size_t>(row)]);
}

SrmSimPeriph* SimPopulation::row_module_of_section(int product, int section) {
  // Both indexes are checked before the table is read; a section inside the range that no row
  // belongs to still ends as null, through its -1.
  if (product < 0 || product >= kSimLiquidProducts || section < 0 || section >= kSimMaxRows) return nullptr;
  return row_module(section_to_module_[static_cast<std::size_t>(product)][static_cast<std::size_t>(section)]);
}

TessikConnSimPeriph* SimPopulation::connector(int index) {
  if (index < 0 || index >= connector_count()) return nullptr;
  return connectors_[static_cast<std::size_t>(index)].get();
}

SimConnectorOutput SimPopulation::connector_output_of_row(int row) const {
  if (row < 0 || row >= kSimMaxRows) return {};
  return row_to_output_[static_cast<std::size_t>(row)];
}

LnmSimPeriph* SimPopulation::lintrel_module(int index) {
  if (index < 0 || index >= lintrel_count()) return nullptr;
  return lintrel_modules_[static_cast<std::size_t>(index)].get();
}

}  // namespace Comm
