/*
 * Answers two kinds of question from the same diagnostics data: the voltage or current of one
 * component, and the totals over the whole planter. For one component, record_of turns its type
 * and position into a pointer to a live record, and the two reading functions pick the field, or a
 * fixed value, that applies to the type. The summary takes another path: SummaryPass walks the
 * drive groups, rows, connectors and SRM modules itself and passes voltages to record_voltage.
 * Only the summary checks the age of a record; a single reading needs just its presence flag.
 */
#include "gui/diagnostics/drive_pages/systems_level_two_readings.h"

#include <algorithm>
#include <cstddef>

#include "gui/gui_data/gui_display_data.h"
#include "gui/shared/diagnostic_state/diag_state.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"

namespace Gui {

namespace {

constexpr int kSystemsInsecticideDrive = 2;
constexpr int kSystemsFirstLiquidDrive = 3;
constexpr int kSystemsMotors = 2;
constexpr std::size_t kSystemsSrmSupplyByte = 0;
constexpr std::size_t kSystemsSrmStaleByte = 3;
// The supply byte counts tenths of a volt, so 126 reads as 12.6.
constexpr float kSystemsSrmSupplyScale = 10.0f;
constexpr float kSystemsAuxFullScale = 5.0f;
constexpr float kSystemsAuxSteps = 256.0f;

std::size_t at(int i) { return static_cast<std::size_t>(i); }
bool row_ok(int row) { return row >= 0 && row < kDiagRows; }
bool module_ok(int module) { return module >= 0 && module < kDiagDriveGroups; }
bool connector_ok(int port) { return port >= 0 && port < kDiagTkConnectors; }

SystemsReading found(float value, int decimals) { return {true, value, decimals}; }

// Gives a pointer into the live data, valid only as long as that data, or null when the module or
// index is out of range or the record is not present.
const DiagnosticReading* drive(const GuiDisplayData& live, int module, int index) {
  if (!module_ok(module) || index < 0 || index >= kDiagGroupReadings) return nullptr;
  const DiagnosticReading& r = live.diagnostics.drive_groups[at(module)][at(index)];
  return r.present != 0 ? &r : nullptr;
}

// The record of the component and whether its voltage is field a (else b).
const DiagnosticReading* record_of(const GuiDisplayData& live, const SystemsComponent& c) {
  const GuiDiagnosticsBlock& block = live.diagnostics;
  switch (static_cast<DiagSystemType>(c.type)) {
    case DiagSystemType::KROTOR_INSECTICIDE:
      return drive(live, c.module, kSystemsInsecticideDrive);
    case DiagSystemType::VELLOX:
      return row_ok(c.row) && block.vellox[at(c.row)].present != 0 ? &block.vellox[at(c.row)] : nullptr;
    case DiagSystemType::RUM:
      return row_ok(c.row) && block.row_unit[at(c.row)].present != 0 ? &block.row_unit[at(c.row)] : nullptr;
    case DiagSystemType::TESSIK_CONNECTOR:
      return connector_ok(c.connector) && block.tk[at(c.connector)].present != 0 ? &block.tk[at(c.connector)]
                                                                                   : nullptr;
    case DiagSystemType::KROTOR:
      return c.sub_line >= 0 && c.sub_line < kSystemsMotors ? drive(live, c.module, c.sub_line) : nullptr;
    case DiagSystemType::PRODUCT_1:
    case DiagSystemType::PRODUCT_2:
      // PRODUCT_1 maps to group index 3, and a type one index higher maps to 4. The range check in
      // drive covers the result.
      return drive(live, c.module, kSystemsFirstLiquidDrive + c.type - diag_type_index(DiagSystemType::PRODUCT_1));
    default:
      return nullptr;
  }
}

bool srm_link_ok(const GuiDisplayData& live, int module) {
  // The module is checked first because it indexes the rows; a nonzero stale byte then rejects the
  // module.
  return module_ok(module) && live.srm_status.rows[at(module)][kSystemsSrmStaleByte] == 0;
}

// Does no range check of its own, so call it only after srm_link_ok has accepted the module.
float srm_supply(const GuiDisplayData& live, int module) {
  return static_cast<float>(live.srm_status.rows[at(module)][kSystemsSrmSupplyByte]) / kSystemsSrmSupplyScale;
}

}  // namespace

SystemsReading systems_component_voltage(const GuiDisplayData& live, const SystemsComponent& c) {
  switch (static_cast<DiagSystemType>(c.type)) {
    case DiagSystemType::AUX: {
      if (!row_ok(c.row)) return {};
      const float raw = live.aux_sensors.readings[at(c.row)][kAux1RawByte];
      // A raw value of 128 gives 5 * 128 / 256 = 2.5 V, and the clamp holds the result within 0 to
      // 5 V.
      return found(std::clamp(kSystemsAuxFullScale * raw / kSystemsAuxSteps, 0.0f, kSystemsAuxFullScale), 2);
    }
    case DiagSystemType::SRM:
      return srm_link_ok(live, c.module) ? found(srm_supply(live, c.module), 1) : SystemsReading{};
    default:
      break;
  }
  const DiagnosticReading* r = record_of(live, c);
  if (r == nullptr) return {};
  switch (static_cast<DiagSystemType>(c.type)) {
    case DiagSystemType::RUM:
      // This type keeps its voltage in c, where the others use a, and a value of 0 or less counts
      // as not found.
      return r->c > 0.0f ? found(r->c, 2) : SystemsReading{};
    case DiagSystemType::VELLOX:
    case DiagSystemType::TESSIK_CONNECTOR:
      return found(r->a, 2);
    default:
      return found(r->a, 1);
  }
}

// SRM and RUM report fixed currents once their link or record is there; the other handled types
// read field c. AUX and the two products fall to the default and give no reading.
SystemsReading systems_component_current(const GuiDisplayData& live, const SystemsComponent& c) {
  switch (static_cast<DiagSystemType>(c.type)) {
    case DiagSystemType::SRM:
      return srm_link_ok(live, c.module) ? found(kSystemsSrmCurrent, 2) : SystemsReading{};
    case DiagSystemType::RUM:
      return record_of(live, c) != nullptr ? found(kSystemsRumCurrent, 2) : SystemsReading{};
    case DiagSystemType::KROTOR_INSECTICIDE:
    case DiagSystemType::VELLOX:
    case DiagSystemType::TESSIK_CONNECTOR:
    case DiagSystemType::KROTOR: {
      const DiagnosticReading* r = record_of(live, c);
      return r != nullptr ? found(r->c, 2) : SystemsReading{};
    }
    default:
      return {};
  }
}

void ElectricalSummary::record_voltage(float volts, int type, int index, int sub_index) {
  // Written as a negated comparison so that NaN is turned away along with 0 and negative values.
  if (!(volts > 0.0f)) return;
  const SystemsVoltageMark mark{volts, type, index, sub_index};
  // The first voltage has to set both marks: lowest starts at 0, and no accepted voltage could
  // fall below that. Strict comparisons keep the earlier component on a tie, and the count may
  // rise only after both tests.
  if (voltage_count == 0 || volts < lowest.volts) lowest = mark;
  if (voltage_count == 0 || volts > highest.volts) highest = mark;
  ++voltage_count;
  voltage_sum += volts;
}

namespace {

struct SummaryPass {
  const GuiDisplayData& live;
  const ElectricalSummaryInputs& in;
  ElectricalSummary& out;

  // A null flag array means that no system is present, which leaves the totals at zero.
  bool present(DiagSystemType type) const { return in.present != nullptr && in.present[diag_type_index(type)]; }
  bool fresh(const DiagnosticReading& r) const {
    // The subtraction is widened to 64 bits. With now_s at 100, a record from 91 still counts and
    // one from 90 does not.
    return r.present != 0 && int64_t{in.now_s} - r.time_s <= kSystemsReadingMaxAge;
  }
  void add(const DiagnosticReading& r, DiagSystemType type, int index, int sub_index, bool with_voltage) {
    if (!fresh(r)) return;
    // A current of 0 or less is left out of the total, but the voltage of the same record is still
    // offered.
    if (r.c > 0.0f) out.total_current += r.c;
    if (with_voltage) out.record_voltage(r.a, diag_type_index(type), index, sub_index);
  }
  void run() {
    const GuiDiagnosticsBlock& block = live.diagnostics;
    for (int m = 0; m < kDiagDriveGroups; ++m) {
      const auto& group = block.drive_groups[at(m)];
      if (present(DiagSystemType::KROTOR)) {
        // The clamp turns 0 motors into 1 and 5 into 2, which keeps the loop off index 2, the
        // insecticide drive.
        for (int k = 0; k < std::clamp(in.motors, 1, kSystemsMotors); ++k) add(group[at(k)], DiagSystemType::KROTOR, m, k, true);
      }
      if (present(DiagSystemType::KROTOR_INSECTICIDE))
        add(group[kSystemsInsecticideDrive], DiagSystemType::KROTOR_INSECTICIDE, m, 0, true);
    }
    for (int r = 0; r < kDiagRows; ++r) {
      if (present(DiagSystemType::VELLOX)) add(block.vellox[at(r)], DiagSystemType::VELLOX, r, 0, true);
      // A fresh row unit adds only the fixed current; its voltage takes no part in the lowest,
      // highest or average.
      if (present(DiagSystemType::RUM) && fresh(block.row_unit[at(r)])) out.total_current += kSystemsRumCurrent;
    }
    if (present(DiagSystemType::TESSIK_CONNECTOR)) {
      for (int p = 0; p < kDiagTkConnectors; ++p) add(block.tk[at(p)], DiagSystemType::TESSIK_CONNECTOR, p, 0, true);
    }
    if (present(DiagSystemType::SRM)) {
      for (int m = 0; m < kDiagDriveGroups; ++m) {
        // The stale byte does the work of the age check here, and srm_link_ok must pass before
        // srm_supply reads the row.
        if (live.system_info.srm[at(m)].periph_state != kPeriphStateActive || !srm_link_ok(live, m)) continue;
        out.total_current += kSystemsSrmCurrent;
        out.record_voltage(srm_supply(live, m), diag_type_index(DiagSystemType::SRM), m, 0);
      }
    }
    for (DiagSystemType product : {DiagSystemType::PRODUCT_1, DiagSystemType::PRODUCT_2}) {
      if (!present(product)) continue;
      const int index = kSystemsFirstLiquidDrive + diag_type_index(product) - diag_type_index(DiagSystemType::PRODUCT_1);
      for (int m = 0; m < kDiagDriveGroups; ++m) add(block.drive_groups[at(m)][at(index)], product, m, 0, true);
    }
  }
};

}  // namespace

ElectricalSummary electrical_summary(const GuiDisplayData& live, const ElectricalSummaryInputs& inputs) {
  ElectricalSummary summary;
  SummaryPass{live, inputs, summary}.run();
  summary.valid = true;
  // Without any voltage the average stays 0, which avoids a division by zero; the summary is
  // marked valid even then.
  if (summary.voltage_count > 0) summary.average = static_cast<float>(summary.voltage_sum / summary.voltage_count);
  return summary;
}

}  // namespace Gui
