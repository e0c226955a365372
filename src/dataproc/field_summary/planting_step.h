// One planting step of the running pass: seeds, units and pounds by hybrid
// slot, the planted area, speed and population, weighted by the distance.
#pragma once

#include <cstdint>
#include <vector>

#include "SummaryData.pb.h"
#include "dataproc/messages/planting_data_message.h"

struct AreaResult;
struct LocationRecord;
struct population_status_t;

namespace veltrin::config {
class PlanterConfig;
}

struct PlantingStepInputs {
  const LocationRecord& record;
  const veltrin::config::PlanterConfig& config;
  const population_status_t& population;
  float ground_speed_mph;
  int32_t now_s;
};

// False when the record carries no planting (nothing added).
bool add_planting_step(const PlantingStepInputs& in, veltrin::protobuf::SummaryData_PassData& running,
                       AreaResult& increment);
// Sets the row's bit in the group of that area, keeping the groups ordered.
void add_row_to_group(std::vector<RowGroupArea>& groups, float acres, int row);
