// Adding a running pass into the field's totals, and seeding a new running
// pass from the totals so that entries merged by index line up.
#pragma once

#include "SummaryData.pb.h"

void merge_pass(const veltrin::protobuf::SummaryData_PassData& running,
                veltrin::protobuf::SummaryData_PassData& target);
// Clears running and gives it the field's hybrid, no-seed and product keys.
void seed_running_pass(const veltrin::protobuf::SummaryData_PassData& field,
                       veltrin::protobuf::SummaryData_PassData& running);
// value += figure × weight, distance += weight.
void add_weighted(veltrin::protobuf::SummaryData_SummaryValue& value, double figure, double weight);
