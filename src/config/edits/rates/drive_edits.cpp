#include "config/edits/rates/drive_edits.h"

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/change/drive_lists.h"
#include "config/change/drive_row_rules.h"
#include "config/change/hydraulic_swath_rules.h"
#include "config/drives/drive_sections.h"
#include "config/limits/limit_tables.h"
#include "config/limits/dependent/variable_rate_limits.h"
#include "config/planter/row_flags.h"
#include "config/crops/seed_hybrid_rows.h"
#include "config/drives/two_tank_drive.h"
#include "i18n/language.h"

namespace veltrin::config {
namespace {

constexpr unsigned kDriveSectionsPerMode = 6;
constexpr unsigned kSerialDrivesPerMode = 4;
const char kInvalidDriveSectionText[] = "Invalid drive section";
const char kInvalidTankIndexText[] = "Invalid tank index";

// Appends default elements until the list holds index.
template <class List>
auto* grown_element(List& list, unsigned index) {
  while (static_cast<unsigned>(list.size()) <= index) list.add();
  return list.mutable_get(static_cast<int>(index));
}

PlanterConfig_VariableRate_CTDriveSection* grown_drive_section(CTPlanterConfig& root, unsigned section) {
  if (section >= kDriveSectionsPerMode) return nullptr;
  return grown_element(mutable_active_drive_sections(root), section);
}

CTMessage* grown_serial_drive(CTPlanterConfig& root, unsigned serial) {
  if (serial >= kSerialDrivesPerMode) return nullptr;
  return grown_element(mutable_active_serial_drives(root), serial);
}

constexpr int kAllDrivesOrTanks = -1;
constexpr int kFirstSerialDrive = 6;
constexpr int kLastDrive = 9;

// The lowest value the limits allow; `current` when they name none.
uint32_t lowest_or(const ValueLimits<uint32_t>& limits, uint32_t current) {
  uint32_t lowest = current;
  limits.lowest_allowed(&lowest);
  return lowest;
}

void set_tank_manual_population(PlanterConfig_VariableRate_CTDriveSection& section, int tank, double population) {
  grown_element(*section.mutable_tank(), static_cast<unsigned>(tank))->set_manual_population(population);
}

bool liquid_motor_state(int state) {
  return state == PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_FLUID ||
         state == PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_GRANULAR;
}

// Another listed drive section already drives a liquid or granular product.
bool other_liquid_motor(const CTPlanterConfig& root, unsigned section) {
  const auto& sections = active_drive_sections(root);
  for (int k = 0; k < sections.size(); ++k) {
    if (static_cast<unsigned>(k) != section && liquid_motor_state(sections.get(k).state())) return true;
  }
  return false;
}

// The active crop's default population; the schema's when the index names
// no crop.
double active_crop_default_population(const CTPlanterConfig& root) {
  const uint32_t active = root.crop_active_index();
  if (active >= static_cast<uint32_t>(root.crop_size()))
    return PlanterConfig_Crop::default_instance().default_population();
  return root.crop(static_cast<int>(active)).default_population();
}

ValidationResult validate_with_hydraulic_sections(const ChangeSet<CTPlanterConfig>& handle) {
  change::refresh_hydraulic_swath_sections(ChangeSetConfigForm(handle));
  return handle.validate();
}

// Unless custom, the drive takes its pattern's rows from any holder.
ValidationResult apply_drive_pattern(const ChangeSet<CTPlanterConfig>& handle, PlanterConfig_ActiveRows rows,
                                     int32_t section, int32_t serial) {
  if (rows != PlanterConfig::ACTIVE_ROWS_CUSTOM)
    change::apply_drive_rows(ChangeSetConfigForm(handle), section, serial, true);
  return handle.validate();
}

const ListElement kDriveSectionElement{
    [](CTPlanterConfig& root, unsigned section) -> CTMessage* { return grown_drive_section(root, section); },
    kInvalidDriveSectionText};
const ListElement kSerialDriveElement{&grown_serial_drive, kInvalidDriveSectionText};

}  // namespace

#define ORV_DEFINE_DRIVE_SECTION_EDIT(op, T, W, f) ORV_DEFINE_ELEMENT_EDIT(kDriveSectionElement, op, T, W, f)
#define ORV_DEFINE_SERIAL_DRIVE_EDIT(op, T, W, f) ORV_DEFINE_ELEMENT_EDIT(kSerialDriveElement, op, T, W, f)
ORV_DRIVE_SECTION_FIELD_EDITS(ORV_DEFINE_DRIVE_SECTION_EDIT)
ORV_SERIAL_DRIVE_FIELD_EDITS(ORV_DEFINE_SERIAL_DRIVE_EDIT)
#undef ORV_DEFINE_DRIVE_SECTION_EDIT
#undef ORV_DEFINE_SERIAL_DRIVE_EDIT

ValidationResult set_variable_rate_drive_section_state(ChangeSet<CTPlanterConfig> handle, unsigned section,
                                                       PlanterConfig_VariableRate_DriveSection_State state) {
  if (section >= kDriveSectionsPerMode) return handle.fail(translate(kInvalidDriveSectionText));
  if (!is_declared_option(state))
    return handle.fail(undeclared_option_text(PlanterConfig_VariableRate_CTDriveSection_state_limits()));
  if (liquid_motor_state(state) && other_liquid_motor(*handle, section)) {
    return handle.fail(translate(
        "Lintrel only supports one Liquid Motor. Please ensure that no other motors are setup as Liquid Motors."));
  }
  PlanterConfig_VariableRate_CTDriveSection& drive = *grown_drive_section(*handle, section);
  if (drive.state() != state) {
    const float delay = liquid_motor_state(state) ? 0.0f : 0.5f;
    drive.set_start_delay(delay);
    drive.set_stop_delay(delay);
    drive.set_state(state);
    if (state == PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING) {
      set_variable_rate_drive_section_tank_default_population(handle, section, 0,
                                                              active_crop_default_population(*handle));
      // A section of a single-hybrid kSort or wPrism planter has no tank 1.
      if (drive_section_tank_count(*handle) > 1) {
        set_variable_rate_drive_section_tank_default_population(handle, section, 1, 0.0);
      }
    }
  }
  return validate_with_hydraulic_sections(handle);
}

ValidationResult set_variable_rate_serial_drive_state(ChangeSet<CTPlanterConfig> handle, unsigned serial,
                                                      PlanterConfig_VariableRate_SerialDrive_State state) {
  if (serial >= kSerialDrivesPerMode) return handle.fail(translate(kInvalidDriveSectionText));
  if (!is_declared_option(state))
    return handle.fail(undeclared_option_text(PlanterConfig_VariableRate_CTSerialDrive_state_limits()));
  grown_element(mutable_active_serial_drives(*handle), serial)->set_state(state);
  return validate_with_hydraulic_sections(handle);
}

ValidationResult set_variable_rate_drive_section_rows(ChangeSet<CTPlanterConfig> handle, unsigned section,
                                                      PlanterConfig_ActiveRows rows) {
  if (section >= kDriveSectionsPerMode) return handle.fail(translate(kInvalidDriveSectionText));
  if (!is_declared_option(rows))
    return handle.fail(undeclared_option_text(PlanterConfig_VariableRate_CTDriveSection_rows_limits()));
  grown_drive_section(*handle, section)->set_rows(rows);
  return apply_drive_pattern(handle, rows, static_cast<int32_t>(section), -1);
}

ValidationResult set_variable_rate_serial_drive_rows(ChangeSet<CTPlanterConfig> handle, unsigned serial,
                                                     PlanterConfig_ActiveRows rows) {
  if (serial >= kSerialDrivesPerMode) return handle.fail(translate(kInvalidDriveSectionText));
  if (!is_declared_option(rows))
    return handle.fail(undeclared_option_text(PlanterConfig_VariableRate_CTSerialDrive_rows_limits()));
  grown_element(mutable_active_serial_drives(*handle), serial)->set_rows(rows);
  return apply_drive_pattern(handle, rows, -1, static_cast<int32_t>(serial));
}

ValidationResult set_variable_rate_row_sections(ChangeSet<CTPlanterConfig> handle, unsigned drive,
                                                const PlanterRowFlags& rows) {
  if (drive > static_cast<unsigned>(kLastDrive)) return handle.fail(translate(kInvalidDriveSectionText));
  const ChangeSetConfigForm form(handle);
  change::pad_active_drive_lists(*handle);
  change::pad_row_section(*handle);
  if (drive < kDriveSectionsPerMode) {
    grown_drive_section(*handle, drive)->set_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  } else {
    grown_element(mutable_active_serial_drives(*handle), drive - static_cast<unsigned>(kFirstSerialDrive))
        ->set_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  }
  const int owner = static_cast<int>(drive);
  for (int row = 0; row < kRowListSize; ++row) {
    const int32_t holder = handle->variable_rate().row_section(row);
    if (rows[static_cast<std::size_t>(row)] != 0) {
      if (holder != owner && holder >= 0 && holder <= kLastDrive) change::mark_row_owner_custom(form, row, holder);
      handle->mutable_variable_rate()->mutable_row_section()->set(row, owner);
    } else if (holder == owner) {
      handle->mutable_variable_rate()->mutable_row_section()->set(row, -1);
    }
  }
  return handle.validate();
}

int drive_section_tank_count(const CTPlanterConfig& tree) {
  return uses_ksort_or_wprism_drive(tree) && ksort_single_hybrid(tree) ? 1 : 2;
}

ValidationResult set_variable_rate_drive_section_brand(ChangeSet<CTPlanterConfig> handle, unsigned section,
                                                       PlanterConfig_VariableRate_DriveSection_Brand brand,
                                                       PlanterConfig_VariableRate_DriveSection_Brand previous) {
  using BrandedSection = PlanterConfig_VariableRate_DriveSection;
  if (section >= kDriveSectionsPerMode) return handle.fail(translate(kInvalidDriveSectionText));
  if (!is_declared_option(brand))
    return handle.fail(undeclared_option_text(PlanterConfig_VariableRate_CTDriveSection_brand_limits()));
  PlanterConfig_VariableRate_CTDriveSection& drive = *grown_drive_section(*handle, section);
  drive.set_brand(brand);
  if (brand == previous || brand == BrandedSection::VR_DRIVE_BRAND_KROTOR) return handle.validate();
  if (brand == BrandedSection::VR_DRIVE_BRAND_CUSTOM) {
    const BrandedSection& defaults = BrandedSection::default_instance();
    drive.set_encoder_pulses_per_rev(defaults.encoder_pulses_per_rev());
    drive.set_pwm_frequency(defaults.pwm_frequency());
    return handle.validate();
  }
  // The limits follow the brand just written.
  drive.set_encoder_pulses_per_rev(lowest_or(
      PlanterConfig_VariableRate_CTDriveSection_encoder_pulses_per_rev_limits(&drive), drive.encoder_pulses_per_rev()));
  drive.set_pwm_frequency(
      lowest_or(PlanterConfig_VariableRate_CTDriveSection_pwm_frequency_limits(&drive), drive.pwm_frequency()));
  return handle.validate();
}

ValidationResult set_variable_rate_manual_population(ChangeSet<CTPlanterConfig> handle, int drive, int tank,
                                                     double population) {
  const int tanks = drive_section_tank_count(*handle);
  const bool hybrid_switching = uses_ksort_or_wprism_drive(*handle);
  if (drive < kAllDrivesOrTanks || drive > kLastDrive) return handle.fail(translate(kInvalidDriveSectionText));
  if (tank < kAllDrivesOrTanks || tank >= tanks) return handle.fail(translate(kInvalidTankIndexText));
  for (unsigned m = 0; m < kDriveSectionsPerMode; ++m) {
    PlanterConfig_VariableRate_CTDriveSection& section = *grown_drive_section(*handle, m);
    if (drive != kAllDrivesOrTanks && drive != static_cast<int>(m)) continue;
    for (int k = 0; k < tanks; ++k) {
      grown_element(*section.mutable_tank(), static_cast<unsigned>(k));
      const double held = section.tank(k).manual_population();
      if (k == tank) {
        set_tank_manual_population(section, k, population);
      } else if (tank == kAllDrivesOrTanks && ((k == 0 && !hybrid_switching) || held > 0.0)) {
        set_tank_manual_population(section, k, population);
      } else if (k > 0 && !hybrid_switching) {
        set_tank_manual_population(section, k, 0.0);
      }
    }
  }
  for (unsigned j = 0; j < kSerialDrivesPerMode; ++j) {
    auto& serial = *grown_element(mutable_active_serial_drives(*handle), j);
    if (drive == kAllDrivesOrTanks || drive == kFirstSerialDrive + static_cast<int>(j))
      serial.set_manual_population(population);
  }
  return handle.validate();
}

ValidationResult set_variable_rate_manual_populations(ChangeSet<CTPlanterConfig> handle,
                                                      const DriveManualPopulations& populations) {
  const int tanks = drive_section_tank_count(*handle);
  for (unsigned m = 0; m < kDriveSectionsPerMode; ++m) {
    PlanterConfig_VariableRate_CTDriveSection& section = *grown_drive_section(*handle, m);
    for (int k = 0; k < tanks; ++k) set_tank_manual_population(section, k, populations[m][k]);
  }
  for (unsigned j = 0; j < kSerialDrivesPerMode; ++j) {
    grown_element(mutable_active_serial_drives(*handle), j)
        ->set_manual_population(populations[kFirstSerialDrive + j][0]);
  }
  return handle.validate();
}

ValidationResult set_variable_rate_drive_section_tank_default_population(ChangeSet<CTPlanterConfig> handle,
                                                                         unsigned section, int tank,
                                                                         double population) {
  const int tanks = drive_section_tank_count(*handle);
  if (section >= kDriveSectionsPerMode) return handle.fail(translate(kInvalidDriveSectionText));
  if (tank < 0 || tank >= tanks) return handle.fail(translate(kInvalidTankIndexText));
  PlanterConfig_VariableRate_CTDriveSection& drive = *grown_drive_section(*handle, section);
  grown_element(*drive.mutable_tank(), static_cast<unsigned>(tank))->set_default_population(population);
  return handle.validate();
}

}  // namespace veltrin::config
