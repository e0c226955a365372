// One planting step of the running pass: seeds, units and pounds by hybrid
// slot, the planted area, speed and population, weighted by the distance.
#pragma once

#include <cstdint>
#include <vector>

#include "SummaryData.pb.h"
#include "dataproc/messages/planting_data_message.h"

struct AreaResult;
struct LocationRecord;
struct PlantingLayout;
struct population_status_t;
class RowSums;
struct PassEntryIndexes;

struct PlantingStepInputs {
  const LocationRecord& record;
  const PlantingLayout& layout;
  const population_status_t& population;
  float ground_speed_mph;
  int32_t now_s;
};

// False when the record carries no planting (nothing added).
// The row and average populations go to sums; the hybrid slots' entries
// are found through entries.
bool add_planting_step(const PlantingStepInputs& in, veltrin::protobuf::SummaryData_PassData& running, RowSums& sums,
                       PassEntryIndexes& entries, AreaResult& increment);
// Sets the rows' bits (bit r = row r) in the group of that area, keeping
// the groups ordered.
void add_rows_to_group(std::vector<RowGroupArea>& groups, float acres, uint64_t rows);
