// The planting summary report's rows taken from the client/farm/field
// store: every field not deleted, with its planting summary of a year.
#pragma once

#include <cstdint>
#include <vector>

#include "mapping/recording/planting_summary_report.h"

// Ascending by field name; summary null where the year has none.
std::vector<SummaryReportField> planting_summary_fields(int32_t year);
