// The drive-row fields of a plain configuration.
#include "config/drive_row_fields.h"

#include "PlanterConfig.pb.h"
#include "config/drive_sections.h"

namespace veltrin::config {
namespace {

using DriveSection = PlanterConfig_VariableRate_DriveSection;
using SerialDrive = PlanterConfig_VariableRate_SerialDrive;
using SwathSettings = PlanterConfig_SwathControl;
using RowList = google::protobuf::RepeatedField<int32_t>;

// Owner ids 0 to 5 index the drive sections and ids from 6 up the serial drives, so owner 7 is
// serial drive 1.
bool is_serial(int owner) { return owner >= kFirstSerialOwner; }

// Protobuf's Set needs an existing index, so the list is grown first. With 2 entries and row 4,
// three entries of -1 are added and the last of them is then overwritten by the value. The row
// must not be negative, as the loop would add nothing and Set would get an invalid index.
void set_growing(RowList& list, int row, int32_t value) {
  while (list.size() <= row) list.Add(-1);
  list.Set(row, value);
}

}  // namespace

// Presence is asked separately because num_rows() returns the field default when nothing is
// stored, which a caller could not tell from a stored value.
bool PlainDriveRowFields::num_rows_present() const { return config_.planter().has_num_rows(); }

uint32_t PlainDriveRowFields::num_rows() const { return config_.planter().num_rows(); }

bool PlainDriveRowFields::sidedress() const {
  return config_.variable_rate().config_mode() == PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS;
}

int PlainDriveRowFields::drive_section_count() const { return active_drive_sections(config_).size(); }

int PlainDriveRowFields::serial_drive_count() const { return active_serial_drives(config_).size(); }

// The list is picked from config_mode on each call, so the new entry lands in the list that
// drive_section_count() measures as long as the mode stays the same.
void PlainDriveRowFields::add_drive_section() { mutable_active_drive_sections(config_).Add(); }

void PlainDriveRowFields::add_serial_drive() { mutable_active_serial_drives(config_).Add(); }

// The entry must already exist, since Get does not grow a list; a count check or pad_drive_lists
// has to come first. Owner 8 reads serial drive 2.
bool PlainDriveRowFields::drive_rows_present(int owner) const {
  if (is_serial(owner)) return active_serial_drives(config_).Get(owner - kFirstSerialOwner).has_rows();
  return active_drive_sections(config_).Get(owner).has_rows();
}

PlanterConfig_ActiveRows PlainDriveRowFields::drive_rows(int owner) const {
  if (is_serial(owner)) return active_serial_drives(config_).Get(owner - kFirstSerialOwner).rows();
  return active_drive_sections(config_).Get(owner).rows();
}

// Storing a pattern also sets the field's presence, so drive_rows_present() is true for this owner
// afterwards, even if the value equals the default.
void PlainDriveRowFields::set_drive_rows(int owner, PlanterConfig_ActiveRows rows) {
  if (is_serial(owner)) {
    mutable_active_serial_drives(config_).Mutable(owner - kFirstSerialOwner)->set_rows(rows);
  } else {
    mutable_active_drive_sections(config_).Mutable(owner)->set_rows(rows);
  }
}

// The two kinds of drive have separate state enums. A drive section counts as running only while
// its state is SEEDING, so a FLUID or GRANULAR section does not.
bool PlainDriveRowFields::drive_running(int owner) const {
  if (is_serial(owner)) {
    return active_serial_drives(config_).Get(owner - kFirstSerialOwner).state() == SerialDrive::VR_SERIAL_STATE_ENABLED;
  }
  return active_drive_sections(config_).Get(owner).state() == DriveSection::VR_DRIVE_STATE_SEEDING;
}

int PlainDriveRowFields::row_section_size() const { return config_.variable_rate().row_section_size(); }

int32_t PlainDriveRowFields::row_section(int row) const { return config_.variable_rate().row_section(row); }

void PlainDriveRowFields::set_row_section(int row, int32_t owner) {
  set_growing(*config_.mutable_variable_rate()->mutable_row_section(), row, owner);
}

bool PlainDriveRowFields::hydraulic_drive_control() const {
  return config_.swath_control().control_style() == SwathSettings::CONTROL_HYDRAULIC_DRIVE;
}

void PlainDriveRowFields::set_section_count(uint32_t count) { config_.mutable_swath_control()->set_section_count(count); }

int PlainDriveRowFields::row_swath_section_size() const { return config_.swath_control().row_swath_section_size(); }

int32_t PlainDriveRowFields::row_swath_section(int row) const { return config_.swath_control().row_swath_section(row); }

// Grows its own list in swath_control, so this list and row_section can differ in length and each
// needs its own size check before a read.
void PlainDriveRowFields::set_row_swath_section(int row, int32_t section) {
  set_growing(*config_.mutable_swath_control()->mutable_row_swath_section(), row, section);
}

PlanterConfig_SwathControl_CoveragePattern PlainDriveRowFields::coverage_pattern() const {
  return config_.swath_control().coverage_pattern();
}

void PlainDriveRowFields::set_coverage_pattern(PlanterConfig_SwathControl_CoveragePattern pattern) {
  config_.mutable_swath_control()->set_coverage_pattern(pattern);
}

// Both loops end only because an add lengthens the very list its count reads, which each
// implementation of the interface has to keep true. A configuration with 4 drive sections and no
// serial drives gains 2 sections and 4 serial drives.
void pad_drive_lists(DriveRowFields& fields) {
  while (fields.drive_section_count() < kDriveSections) fields.add_drive_section();
  while (fields.serial_drive_count() < kSerialDrives) fields.add_serial_drive();
}

}  // namespace veltrin::config
