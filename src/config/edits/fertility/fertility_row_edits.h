// The liquid fertility products' row, section and swath operations. Each
// starts with the product step (fertility_product_step.h); rows are 0 to 53,
// and a per-row list shorter than the row it writes is padded first (-1 for
// sections, false for row flags, 0 for rate adjustments).
#pragma once

#include <array>
#include <cstdint>

#include "config/edits/fertility/fertility_product_step.h"
#include "config/planter/row_flags.h"

// Product fields validated straight after the write.
#define ORV_FERTILITY_SWATH_FIELD_EDITS(FIELD, CHOICE)                                                  \
  FIELD(set_fertility_product_swath_start_application_offset, float, PlanterConfig_Fertility_CTProduct, \
        swath_start_application_offset)                                                                 \
  FIELD(set_fertility_product_swath_stop_application_offset, float, PlanterConfig_Fertility_CTProduct,  \
        swath_stop_application_offset)                                                                  \
  CHOICE(set_fertility_product_coverage_pattern, PlanterConfig_Fertility_Product_CoveragePattern,       \
         PlanterConfig_Fertility_CTProduct, coverage_pattern)                                           \
  FIELD(set_fertility_product_coverage_offset, int, PlanterConfig_Fertility_CTProduct, coverage_offset) \
  FIELD(set_fertility_product_liquid_swath_control_enabled, bool, PlanterConfig_Fertility_CTProduct,    \
        liquid_swath_control_enabled)                                                                   \
  FIELD(set_fertility_product_application_position, float, PlanterConfig_Fertility_CTProduct, application_position)

// Product fields after whose write the fertility section rule runs.
#define ORV_FERTILITY_SWATH_SECTION_EDITS(FIELD, CHOICE)                                               \
  CHOICE(set_fertility_product_swath_control_style, PlanterConfig_Fertility_Product_SwathControlStyle, \
         PlanterConfig_Fertility_CTProduct, swath_control_style)                                       \
  FIELD(set_fertility_product_section_count, unsigned, PlanterConfig_Fertility_CTProduct, section_count)

namespace veltrin::config {

// The operations ORV_FERTILITY_SWATH_FIELD_EDITS defines.
ValidationResult set_fertility_product_swath_start_application_offset(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                                      float value);
ValidationResult set_fertility_product_swath_stop_application_offset(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                                     float value);
ValidationResult set_fertility_product_coverage_pattern(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                        PlanterConfig_Fertility_Product_CoveragePattern value);
ValidationResult set_fertility_product_coverage_offset(ChangeSet<CTPlanterConfig> handle, unsigned index, int value);
ValidationResult set_fertility_product_liquid_swath_control_enabled(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                                    bool value);
ValidationResult set_fertility_product_application_position(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                            float value);
// The operations ORV_FERTILITY_SWATH_SECTION_EDITS defines.
ValidationResult set_fertility_product_swath_control_style(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                           PlanterConfig_Fertility_Product_SwathControlStyle value);
ValidationResult set_fertility_product_section_count(ChangeSet<CTPlanterConfig> handle, unsigned index, unsigned value);

using FertilityRowSections = std::array<int8_t, kRowListSize>;
using FertilityRowFlags = std::array<uint8_t, kRowListSize>;  // non-zero: enabled

// The section of one row, then the section rule; past row 53 "Invalid
// Fertility section" (after the product guard).
ValidationResult set_fertility_product_row_section(ChangeSet<CTPlanterConfig> handle, unsigned index, unsigned row,
                                                   int section);
// The sections of rows 0 to 53 (entries past them kept), then the rule.
ValidationResult set_fertility_product_row_sections(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                    const FertilityRowSections& sections);
// The row-enable option; rows 0 to 53 follow it over the planter's row
// count (custom and undeclared options keep the flags), then the rule.
ValidationResult set_fertility_product_enabled_rows_option(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                           PlanterConfig_ActiveRows option);
// Custom row enables for rows 0 to 53, then the rule.
ValidationResult set_fertility_product_custom_rows(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                   const FertilityRowFlags& rows);
// The rate adjustment of one row; past row 53 "Invalid Fertility section".
ValidationResult set_fertility_product_row_adjustment(ChangeSet<CTPlanterConfig> handle, unsigned index, unsigned row,
                                                      float adjustment);

}  // namespace veltrin::config
