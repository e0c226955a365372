// Following a load row by row: seed counts, the rows still short of seed,
// the meters the row modules report, and the meter each hybrid row loads.
#include <algorithm>
#include <limits>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "dataproc/autoload/autoload.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "dataproc/swath/autoload_row_states.h"

namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

constexpr int kAutoloadRowLoadedSeeds = 3;
constexpr int kAutoloadRowRowSwathSections = 54;
constexpr int kAutoloadRowRowDriveSections = 6;
constexpr int kAutoloadRowMeterStatusWords = 3;
constexpr uint32_t kAutoloadRowStatusMask = 0x0F;
constexpr uint32_t kAutoloadRowMeterLoaded = 2;

// Statuses 8 to 13 belong to neither group and 2 means loaded, so none of these keeps the load
// open or marks it incomplete.
bool autoload_meter_is_loading(uint32_t status) { return status <= 1 || (status >= 4 && status <= 7); }
bool autoload_meter_failed(uint32_t status) { return status == 3 || status == 14 || status == 15; }

// The sections below the configured count and 54.
int autoload_swath_section_limit(const PlanterConfig& config) {
  // The minimum is taken unsigned, before the cast, so a huge count cannot turn negative; 54 is
  // also the length of section_loading.
  return static_cast<int>(std::min<uint32_t>(config.swath_control().section_count(), kAutoloadRowRowSwathSections));
}

}  // namespace

void Autoload::add_seed_counts(std::span<const uint8_t, kAutoloadRows> counts) {
  for (int row = 0; row < kAutoloadRows; ++row) {
    // Counts stop at the largest int, since a signed overflow would be undefined.
    const int room = std::numeric_limits<int>::max() - s_.seed_count[row];
    s_.seed_count[row] += std::min<int>(counts[row], room);
  }
}

// Automatic load without electric drives: a section or seeding drive whose
// active rows have all shown 3 seeds has loaded; finished sections turn off.
void Autoload::count_loaded_rows(AutoloadRowStates& swath_state) {
  const PlanterConfig& config = planter_config();
  const auto& drives = veltrin::config::active_drive_sections(config);
  const auto& row_sections = config.variable_rate().row_section();
  const auto& row_swath_sections = config.swath_control().row_swath_section();
  const bool swath_control =
      config.swath_control().control_style() != veltrin::config::PlanterConfig_SwathControl::CONTROL_DISABLED;
  const int section_limit = autoload_swath_section_limit(config);
  const int rows = std::min({kAutoloadRows, row_sections.size(), row_swath_sections.size()});
  std::array<bool, kAutoloadRows> section_short{};
  std::array<bool, kAutoloadDrives> drive_short{};
  for (int row = 0; row < rows; ++row) {
    // The loop looks for what is still short, so one row is enough to hold its section and its
    // drive: with rows at 5 and 2 seeds, the section waits for the second row's third seed.
    // Inactive rows hold nothing back.
    if (!row_active(row) || s_.seed_count[row] >= kAutoloadRowLoadedSeeds) continue;
    const int section = row_swath_sections.Get(row);
    if (swath_control && section >= 0 && section < section_limit) section_short[section] = true;
    const int drive = row_sections.Get(row);
    // A drive in another state is never marked short, so its loading flag drops on the first pass.
    if (drive >= 0 && drive < kAutoloadDrives && drive < drives.size() &&
        drives.Get(drive).state() == DriveSection::VR_DRIVE_STATE_SEEDING) {
      drive_short[drive] = true;
    }
  }
  bool still_loading = false;
  // Without swath control the sections are not looked at and the drives alone decide.
  if (swath_control) {
    for (int section = 0; section < section_limit; ++section) {
      // Flags only go from 1 to 0 here, so swath_state is told once of a finished section, until
      // reopen_sections sets it again.
      if (s_.section_loading[section] != 0 && !section_short[section]) {
        s_.section_loading[section] = 0;
        swath_state.set_autoload_row(section, 0);
      }
      if (s_.section_loading[section] != 0) still_loading = true;
    }
  }
  for (int drive = 0; drive < kAutoloadDrives; ++drive) {
    if (s_.drive_loading[drive] != 0 && !drive_short[drive]) s_.drive_loading[drive] = 0;
    if (s_.drive_loading[drive] != 0) still_loading = true;
  }
  if (!still_loading) {
    s_.done = 1;
    s_.load_complete = 1;
  }
}

// User mode: every section and drive loads again while the operator holds.
void Autoload::reopen_sections(AutoloadRowStates& swath_state) {
  const int section_limit = autoload_swath_section_limit(planter_config());
  for (int section = 0; section < section_limit; ++section) {
    if (s_.section_loading[section] == 0) {
      s_.section_loading[section] = 1;
      swath_state.set_autoload_row(section, 1);
    }
  }
  for (int drive = 0; drive < kAutoloadDrives; ++drive) {
    // The drive must match the load: with liquid 1 the drives for which drive_carries_product is
    // true load again, with 0 the others.
    if (s_.drive_loading[drive] == 0 && drive_carries_product(drive) == (s_.liquid != 0)) s_.drive_loading[drive] = 1;
  }
}

void Autoload::process_row_status(std::span<const uint8_t> statuses) {
  if (s_.electric_drive == 0 && s_.hybrid_drive == 0) return;
  if (s_.quick_start_pending == 0 && s_.quick_start_on == 0) return;
  const int rows = static_cast<int>(std::min<std::size_t>(statuses.size(), kAutoloadRows));
  for (int row = 0; row < rows; ++row) {
    const uint32_t status = statuses[row] & kAutoloadRowStatusMask;
    // One active row with a status other than 0 or 6 ends the quick start for the whole planter.
    // The upper four bits are masked off, so 0x16 counts as 6, while 0x12 counts as 2 and ends it.
    if (row_active(row) && status != 0 && status != 6) {
      s_.quick_start_pending = 0;
      s_.quick_start_on = 0;
      return;
    }
  }
}

void Autoload::process_meter_status(std::span<const uint32_t> statuses) {
  if (s_.active == 0 || s_.auto_mode == 0 || s_.load_mode != 2) return;
  // The division drops an incomplete last group: 7 words are 2 rows.
  const int rows =
      static_cast<int>(std::min<std::size_t>(statuses.size() / kAutoloadRowMeterStatusWords, kAutoloadRows));
  const int meters = s_.hybrid_drive != 0 || s_.single_meter_hybrid != 0 ? kAutoloadMeters : 1;
  bool loading = false;
  bool failed = false;
  for (int row = 0; row < rows; ++row) {
    if (!row_active(row)) continue;
    for (int meter = 0; meter < meters; ++meter) {
      const uint32_t status = statuses[row * kAutoloadRowMeterStatusWords + meter] & kAutoloadRowStatusMask;
      const int other = 1 - meter;
      // A single-meter hybrid loads meter 2 of even rows and meter 1 of odd rows.
      const bool takes_part = s_.single_meter_hybrid == 0 || meter == (row % 2 == 0 ? 1 : 0);
      if (status == kAutoloadRowMeterLoaded) {
        // A hybrid row moves on from its row_meter to the other meter and not back: with row_meter
        // 0, meter 0 loaded sets start_meter to 1, and meter 1 loaded then leaves it there.
        // row_meter_loading follows start_meter, so this changes which meter it reports as
        // loading.
        if (s_.hybrid_drive != 0 && s_.start_meter[row] == meter && s_.row_meter[row] != other) {
          s_.start_meter[row] = static_cast<uint8_t>(other);
        }
        s_.not_loaded[row][meter] = 0;
      } else if (takes_part && autoload_meter_is_loading(status)) {
        s_.not_loaded[row][meter] = 1;
        loading = true;
      } else if (takes_part && autoload_meter_failed(status)) {
        s_.not_loaded[row][meter] = 1;
        failed = true;
      }
    }
  }
  // A failure counts only once no meter is loading any more. Both flags start afresh in each call,
  // so a meter that failed earlier and now reports 2 does not make the load incomplete.
  if (loading) return;
  s_.done = 1;
  if (failed) {
    s_.load_incomplete = 1;
  } else {
    s_.load_complete = 1;
  }
}

void Autoload::select_meters(const PlanterLocationRecord& record) {
  // The choice is frozen during a load, because process_meter_status compares start_meter with
  // row_meter to decide the switch.
  if (s_.active != 0 || s_.hybrid_drive == 0) return;
  const PlanterConfig& config = planter_config();
  const auto& drives = veltrin::config::active_drive_sections(config);
  for (int row = 0; row < kAutoloadRows; ++row) {
    if (row < record.row_count) {
      const double* rates = record.rows[row].meter_rate;
      if (rates[0] > 0.0 || rates[1] > 0.0) {
        // Meter 0 wins when both have a rate; rates of 0 and 5 give meter 1.
        s_.row_meter[row] = rates[0] > 0.0 ? 0 : 1;
        continue;
      }
    }
    // Set before the lookups, so a row without a usable drive or tank keeps meter 0.
    s_.row_meter[row] = 0;
    const int drive = veltrin::config::row_drive_section(config, row);
    if (drive < 0 || drive >= kAutoloadRowRowDriveSections || drive >= drives.size()) continue;
    const auto& tanks = drives.Get(drive).tank();
    // The limit keeps the tank number a valid meter index; populations of 0 and 30000 choose meter
    // 1.
    const int tank_count = std::min(tanks.size(), kAutoloadMeters);
    for (int tank = 0; tank < tank_count; ++tank) {
      if (tanks.Get(tank).default_population() > 0.0) {
        s_.row_meter[row] = static_cast<uint8_t>(tank);
        break;
      }
    }
  }
}
