/*
 * Edits the insecticide settings of the tree behind a change set, from single values and row lists
 * to the sections and their products. Operations check their index or option where they have such
 * a check, write what passes and return the result of validating the tree. Section operations
 * share one helper that grows the section list and signals a refused index with null. When a
 * section's rows change, its flags are written first and the overlap removal then takes those rows
 * away from the other sections, so a row ends up with the section edited last.
 */
#include "config/edits/insecticide/insecticide_edits.h"

#include "PlanterConfig.pb.h"
#include "config/limits/limit_tables.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

namespace {

constexpr int kInsecticideSetPoints = 8;

using InsecticideSection = PlanterConfig_Insecticide_CTInsecticideSection;

// Section `section` of the tree, the list grown to hold it; null past 3.
InsecticideSection* grown_insecticide_section(CTPlanterConfig& tree, unsigned section) {
  // This guard also bounds the loop below, which would otherwise append sections until it reached
  // whatever index was passed. Asking for section 2 when one exists adds sections 1 and 2.
  if (section >= kInsecticideSectionCount) return nullptr;
  CTRepeatedMessage<InsecticideSection>& sections = *tree.mutable_insecticide()->mutable_section();
  while (static_cast<unsigned>(sections.size()) <= section) sections.add();
  return sections.mutable_get(static_cast<int>(section));
}

bool is_declared_active_rows(int option) { return PlanterConfig_ActiveRows_IsValid(option); }

void store_insecticide_row_flags(CTRepeatedField<bool>* list, const InsecticideRowFlags& rows) {
  // Writes all 54 rows, so flags left from an earlier, wider choice cannot survive.
  for (int row = 0; row < kRowListSize; ++row) set_row_flag(list, row, rows[static_cast<std::size_t>(row)] != 0);
}

void store_insecticide_row_adjustments(CTRepeatedField<float>* list, const InsecticideRowAdjustments& adjustments) {
  for (int row = 0; row < kRowListSize; ++row)
    set_row_value(list, row, adjustments[static_cast<std::size_t>(row)], 0.0f);
}

// The flag of a row; a row past the list's end is not enabled.
bool insecticide_row_enabled(const CTRepeatedField<bool>& rows, int row) { return row < rows.size() && rows.get(row); }

}  // namespace

ORV_DEFINE_FIELD_EDITS(ORV_INSECTICIDE_FIELD_EDITS)

ValidationResult enable_insecticide(ChangeSet<CTPlanterConfig> handle) {
  // Goes through the table-defined operation, which does the write and the validation, so nothing
  // is left to do here.
  return set_insecticide_enabled(std::move(handle), true);
}

ValidationResult disable_insecticide(ChangeSet<CTPlanterConfig> handle) {
  return set_insecticide_enabled(std::move(handle), false);
}

ValidationResult set_insecticide_meter_type(ChangeSet<CTPlanterConfig> handle, int type) {
  if (PlanterConfig_Insecticide_MeterType_IsValid(type))
    handle->mutable_insecticide()->set_meter_type(static_cast<PlanterConfig_Insecticide_MeterType>(type));
  return handle.validate();
}

ValidationResult set_insecticide_system(ChangeSet<CTPlanterConfig> handle, int system) {
  if (PlanterConfig_Insecticide_InsecticideSystem_IsValid(system)) {
    PlanterConfig_CTInsecticide& insecticide = *handle->mutable_insecticide();
    insecticide.set_insecticide_system(static_cast<PlanterConfig_Insecticide_InsecticideSystem>(system));
    // Enabled follows the system and overrides an earlier enable or disable: NONE switches the
    // insecticide off, another declared system switches it on. An undeclared number leaves both
    // fields alone.
    insecticide.set_enabled(system != PlanterConfig_Insecticide::NONE);
  }
  return handle.validate();
}

ValidationResult set_insecticide_vr_manual_mode(ChangeSet<CTPlanterConfig> handle, int mode) {
  handle->mutable_insecticide()->set_vr_manual_mode(static_cast<PlanterConfig_VariableRate_VRManualMode>(mode));
  return handle.validate();
}

ValidationResult set_insecticide_saved_vr_mode(ChangeSet<CTPlanterConfig> handle, int mode) {
  if (PlanterConfig_VariableRate_VRMode_IsValid(mode)) {
    handle->mutable_insecticide()->set_saved_vr_mode(static_cast<PlanterConfig_VariableRate_VRMode>(mode));
  }
  return handle.validate();
}

ValidationResult set_insecticide_set_point(ChangeSet<CTPlanterConfig> handle, int set_point, double value) {
  // The index is signed, so both ends are checked. Writing set point 5 into a list of three pads 3
  // and 4 with 0 first.
  if (set_point >= 0 && set_point < kInsecticideSetPoints)
    set_row_value(handle->mutable_insecticide()->mutable_set_point(), set_point, value, 0.0);
  return handle.validate();
}

ValidationResult set_insecticide_row_adjustments(ChangeSet<CTPlanterConfig> handle,
                                                 const InsecticideRowAdjustments& adjustments) {
  store_insecticide_row_adjustments(handle->mutable_insecticide()->mutable_row_adjustment(), adjustments);
  return handle.validate();
}

ValidationResult zero_insecticide_row_adjustments(ChangeSet<CTPlanterConfig> handle) {
  // The empty braces value-initialise the array, so 54 zeros are written over the rows; the list
  // is not emptied.
  return set_insecticide_row_adjustments(std::move(handle), InsecticideRowAdjustments{});
}

ValidationResult set_insecticide_rows_active_option(ChangeSet<CTPlanterConfig> handle, int option) {
  // Checked before the cast and before any write, so an undeclared number changes neither the
  // option nor the flags.
  if (!is_declared_active_rows(option)) return handle.validate();
  PlanterConfig_CTInsecticide& insecticide = *handle->mutable_insecticide();
  insecticide.set_rows_active(static_cast<PlanterConfig_ActiveRows>(option));
  // These are the rows of the insecticide as a whole; section rows are separate lists and are not
  // touched here.
  fill_row_flags(insecticide.rows_active(), handle->planter().num_rows(), insecticide.mutable_rows_enabled());
  return handle.validate();
}

ValidationResult set_insecticide_custom_rows(ChangeSet<CTPlanterConfig> handle, const InsecticideRowFlags& rows) {
  PlanterConfig_CTInsecticide& insecticide = *handle->mutable_insecticide();
  // Set along with the flags, since the caller's rows need not match a named pattern.
  insecticide.set_rows_active(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  store_insecticide_row_flags(insecticide.mutable_rows_enabled(), rows);
  return handle.validate();
}

ValidationResult set_insecticide_non_seeding_rows_enabled(ChangeSet<CTPlanterConfig> handle,
                                                          const InsecticideRowFlags& rows) {
  store_insecticide_row_flags(handle->mutable_insecticide()->mutable_non_seeding_row_enabled(), rows);
  return handle.validate();
}

void remove_insecticide_section_row_overlaps(CTPlanterConfig& tree, unsigned section) {
  CTRepeatedMessage<InsecticideSection>& sections = *tree.mutable_insecticide()->mutable_section();
  // A section that is not in the list yet has no rows to claim, so the list is not grown for it.
  if (section >= kInsecticideSectionCount || static_cast<int>(section) >= sections.size()) return;
  // Held by reference through the loop. That works because the loop skips this section and adds no
  // sections, so the flags read here stay unchanged.
  const CTRepeatedField<bool>& kept = sections.get(static_cast<int>(section)).rows_enabled();
  for (int other = 0; other < sections.size(); ++other) {
    if (other == static_cast<int>(section)) continue;
    InsecticideSection& giving = *sections.mutable_get(other);
    bool removed = false;
    for (int row = 0; row < kRowListSize; ++row) {
      // Example: the kept section enables rows 0 to 3 and this one rows 2 to 5. Rows 2 and 3 are
      // cleared, 4 and 5 stay, and the section turns custom.
      bool enabled = insecticide_row_enabled(giving.rows_enabled(), row);
      if (enabled && insecticide_row_enabled(kept, row)) {
        enabled = false;
        removed = true;
      }
      // Written for unchanged rows too, which brings a short list up to 54 entries, the added ones
      // false.
      set_row_flag(giving.mutable_rows_enabled(), row, enabled);
    }
    // Only a section that lost a row changes its option; the others keep the pattern they had.
    if (removed) giving.set_rows_active(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  }
}

ValidationResult set_insecticide_section_rows_active(ChangeSet<CTPlanterConfig> handle, int section, int option) {
  // Tested before the list grows, so an undeclared option adds no sections. A negative section
  // stops here, ahead of the cast to unsigned.
  if (section < 0 || !is_declared_active_rows(option)) return handle.validate();
  InsecticideSection* changed = grown_insecticide_section(*handle, static_cast<unsigned>(section));
  if (changed == nullptr) return handle.validate();
  changed->set_rows_active(static_cast<PlanterConfig_ActiveRows>(option));
  fill_row_flags(changed->rows_active(), handle->planter().num_rows(), changed->mutable_rows_enabled());
  // Must follow the fill, because it reads the new flags to decide what the other sections lose.
  // It also runs for the custom option, where the flags were kept.
  remove_insecticide_section_row_overlaps(*handle, static_cast<unsigned>(section));
  return handle.validate();
}

ValidationResult set_insecticide_section_custom_rows(ChangeSet<CTPlanterConfig> handle, unsigned section,
                                                     const InsecticideRowFlags& rows) {
  InsecticideSection* changed = grown_insecticide_section(*handle, section);
  if (changed == nullptr) return handle.validate();
  changed->set_rows_active(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  store_insecticide_row_flags(changed->mutable_rows_enabled(), rows);
  // The caller's rows win over the other sections, so this runs after they are stored.
  remove_insecticide_section_row_overlaps(*handle, section);
  return handle.validate();
}

ValidationResult set_insecticide_section_product(ChangeSet<CTPlanterConfig> handle, unsigned section, int product_id,
                                                 const std::string& product_name, int company_id,
                                                 const std::string& company_name) {
  InsecticideSection* assigned = grown_insecticide_section(*handle, section);
  if (assigned == nullptr) return handle.validate();
  // Decided before the new name is stored further down; afterwards the section would no longer
  // look empty and the rate would never be copied. An empty new name copies nothing.
  const bool copies_rate = !product_name.empty() && assigned->product().name().empty() &&
                           handle->insecticide().vr_manual_mode() == PlanterConfig_VariableRate::VR_MANUAL_MODE_SINGLE;
  if (copies_rate) {
    const CTRepeatedMessage<InsecticideSection>& sections = handle->insecticide().section();
    for (int i = 0; i < sections.size() && i < static_cast<int>(kInsecticideSectionCount); ++i) {
      // The scan runs in section order and includes the assigned section itself. Rates 0, 12.5 and
      // 20 give 12.5; with no positive rate, the section keeps its own.
      const double rate = sections.get(i).application_rate();
      if (rate > 0.0) {
        assigned->set_application_rate(rate);
        break;
      }
    }
  }
  CTRyzelInsecticide& product = *assigned->mutable_product();
  product.set_id(product_id);
  product.set_name(product_name);
  product.mutable_company()->set_id(company_id);
  product.mutable_company()->set_name(company_name);
  return handle.validate();
}

ValidationResult set_insecticide_section_cal_mass(ChangeSet<CTPlanterConfig> handle, unsigned section,
                                                  double cal_mass) {
  InsecticideSection* changed = grown_insecticide_section(*handle, section);
  if (changed != nullptr) changed->set_cal_mass(cal_mass);
  return handle.validate();
}

ValidationResult set_insecticide_section_application_rate(ChangeSet<CTPlanterConfig> handle, unsigned section,
                                                          double rate) {
  InsecticideSection* changed = grown_insecticide_section(*handle, section);
  // Changes this section only, in single manual rate mode as well; a rate is carried between
  // sections only when a product is assigned.
  if (changed != nullptr) changed->set_application_rate(rate);
  return handle.validate();
}

}  // namespace veltrin::config
