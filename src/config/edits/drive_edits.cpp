/*
 * Edits the drive sections and serial drives of whichever lists the active-drive helpers select
 * for the current tree. Table operations reach an element through a ListElement, which checks the
 * index and then grows the list; the tank population operation does the same by hand, one list
 * deeper.
 */
#include "config/edits/drive_edits.h"

#include "PlanterConfig.pb.h"
#include "config/drive_sections.h"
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
  // There is no bound here, so callers must check the index first or the list grows to whatever
  // they pass.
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

// The lambda converts the result to CTMessage*; a function returning the derived pointer does not
// fit ElementWrapperPath.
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

int drive_section_tank_count(const CTPlanterConfig& tree) {
  const PlanterConfig_Planter_DriveSystem system = tree.planter().drive_system();
  const bool hybrid_switching =
      system == PlanterConfig_Planter::DRIVE_SYSTEM_KSORT || system == PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM;
  const bool single_hybrid =
      tree.variable_rate().ksort_hybrid_mode() == PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE;
  // A single hybrid mode counts only with KSORT or WPRISM; under another drive system the answer
  // stays 2.
  return hybrid_switching && single_hybrid ? 1 : 2;
}

ValidationResult set_variable_rate_drive_section_tank_default_population(ChangeSet<CTPlanterConfig> handle,
                                                                         unsigned section, int tank,
                                                                         double population) {
  const int tanks = drive_section_tank_count(*handle);
  // Both checks come before any growth, so a refusal adds nothing; a bad section is reported ahead
  // of a bad tank.
  if (section >= kDriveSectionsPerMode) return handle.fail(translate(kInvalidDriveSectionText));
  if (tank < 0 || tank >= tanks) return handle.fail(translate(kInvalidTankIndexText));
  PlanterConfig_VariableRate_CTDriveSection& drive = *grown_drive_section(*handle, section);
  // Tank 1 of an empty list adds two tanks and leaves tank 0 at its defaults.
  grown_element(*drive.mutable_tank(), static_cast<unsigned>(tank))->set_default_population(population);
  return handle.validate();
}

}  // namespace veltrin::config
