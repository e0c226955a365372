// The table is written as runs of outputs on one connector, one planter row
// per output, rows in planter order; a run may count down.
#include "config/planter/planter_row_map.h"

#include <algorithm>
#include <cassert>
#include <initializer_list>

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

using RowMapPlanter = PlanterConfig_Planter;

struct RowMapRun {
  int32_t connector;
  int32_t first_output;
  int32_t last_output;
};

struct RowMapSource {
  RowMapPlanter::PlanterType type;
  int32_t rows;
  std::initializer_list<RowMapRun> runs;
};

PlanterRowMapRecord build_row_map_record(const RowMapSource& source) {
  PlanterRowMapRecord record;
  record.planter_type = source.type;
  record.rows = source.rows;
  std::size_t row = 0;
  for (const RowMapRun& run : source.runs) {
    const int32_t step = run.last_output >= run.first_output ? 1 : -1;
    for (int32_t output = run.first_output;; output += step) {
      assert(row < record.outputs.size());
      record.outputs[row++] = RowOutput{run.connector, output};
      if (output == run.last_output) break;
    }
  }
  assert(row == static_cast<std::size_t>(source.rows));
  return record;
}

std::array<PlanterRowMapRecord, kPlanterRowMapCount> build_row_map_table() {
  const RowMapSource sources[kPlanterRowMapCount] = {
      {RowMapPlanter::PLANTER_TYPE_STD, 54, {{0, 0, 15}, {1, 0, 15}, {2, 0, 15}, {3, 0, 5}}},
      {RowMapPlanter::PLANTER_TYPE_DB2012, 54, {{0, 0, 15}, {1, 0, 15}, {2, 0, 15}, {3, 0, 5}}},
      {RowMapPlanter::PLANTER_TYPE_DB32012, 54, {{0, 0, 15}, {1, 0, 15}, {2, 0, 15}, {3, 0, 5}}},
      {RowMapPlanter::PLANTER_TYPE_DB, 24, {{0, 0, 11}, {2, 0, 11}}},
      {RowMapPlanter::PLANTER_TYPE_DB, 26, {{0, 0, 12}, {2, 0, 12}}},
      {RowMapPlanter::PLANTER_TYPE_DB, 32, {{0, 0, 15}, {2, 0, 15}}},
      {RowMapPlanter::PLANTER_TYPE_DB, 36, {{0, 0, 15}, {1, 0, 1}, {2, 0, 15}, {3, 0, 1}}},
      {RowMapPlanter::PLANTER_TYPE_DB, 48, {{0, 0, 15}, {1, 0, 7}, {2, 0, 15}, {3, 0, 7}}},
      {RowMapPlanter::PLANTER_TYPE_DB, 54, {{0, 0, 15}, {1, 0, 5}, {2, 0, 15}, {3, 0, 15}}},
      {RowMapPlanter::PLANTER_TYPE_DB3, 48, {{0, 0, 15}, {1, 0, 4}, {2, 0, 15}, {3, 0, 10}}},
      {RowMapPlanter::PLANTER_TYPE_DB3, 54, {{0, 0, 15}, {1, 0, 5}, {2, 0, 15}, {3, 0, 15}}},
      {RowMapPlanter::PLANTER_TYPE_KZ, 36, {{0, 0, 15}, {1, 0, 1}, {2, 0, 15}, {3, 0, 1}}},
      {RowMapPlanter::PLANTER_TYPE_KZ, 54, {{0, 0, 15}, {1, 0, 5}, {2, 0, 15}, {3, 0, 15}}},
      {RowMapPlanter::PLANTER_TYPE_CNH, 36, {{0, 0, 15}, {1, 0, 1}, {2, 0, 15}, {3, 0, 1}}},
      {RowMapPlanter::PLANTER_TYPE_CNH, 54, {{0, 0, 15}, {1, 0, 5}, {2, 0, 15}, {3, 0, 15}}},
      {RowMapPlanter::PLANTER_TYPE_CNH1215, 6, {{0, 3, 8}}},
      {RowMapPlanter::PLANTER_TYPE_CNH1215, 8, {{0, 4, 11}}},
      {RowMapPlanter::PLANTER_TYPE_CNH1225, 6, {{0, 3, 8}}},
      {RowMapPlanter::PLANTER_TYPE_CNH1225, 8, {{0, 4, 11}}},
      {RowMapPlanter::PLANTER_TYPE_CNH1235, 8, {{0, 0, 7}}},
      {RowMapPlanter::PLANTER_TYPE_CNH1235, 12, {{0, 0, 11}}},
      {RowMapPlanter::PLANTER_TYPE_CNH1235, 16, {{0, 0, 15}}},
      {RowMapPlanter::PLANTER_TYPE_CNH1245, 12, {{0, 0, 11}}},
      {RowMapPlanter::PLANTER_TYPE_CNH1245, 16, {{0, 0, 15}}},
      {RowMapPlanter::PLANTER_TYPE_CNH1245, 23, {{0, 0, 11}, {2, 11, 1}}},
      {RowMapPlanter::PLANTER_TYPE_CNH1245, 24, {{0, 0, 11}, {2, 11, 0}}},
      {RowMapPlanter::PLANTER_TYPE_CNH1245, 31, {{0, 0, 15}, {2, 15, 1}}},
      {RowMapPlanter::PLANTER_TYPE_CNH1255, 12, {{0, 2, 13}}},
      {RowMapPlanter::PLANTER_TYPE_CNH1255, 16, {{0, 0, 15}}},
      {RowMapPlanter::PLANTER_TYPE_CNH1255, 24, {{0, 0, 11}, {2, 11, 0}}},
      {RowMapPlanter::PLANTER_TYPE_CNH1265, 32, {{0, 0, 15}, {2, 15, 0}}},
      {RowMapPlanter::PLANTER_TYPE_CNH1265, 36, {{0, 0, 15}, {1, 0, 1}, {3, 1, 0}, {2, 15, 0}}},
      {RowMapPlanter::PLANTER_TYPE_GP, 12, {{0, 0, 5}, {2, 0, 5}}},
      {RowMapPlanter::PLANTER_TYPE_GP, 16, {{0, 0, 7}, {2, 0, 7}}},
      {RowMapPlanter::PLANTER_TYPE_GP, 18, {{0, 0, 8}, {2, 0, 8}}},
      {RowMapPlanter::PLANTER_TYPE_GP, 24, {{0, 0, 11}, {2, 0, 11}}},
      {RowMapPlanter::PLANTER_TYPE_GP, 32, {{0, 0, 15}, {2, 0, 15}}},
      {RowMapPlanter::PLANTER_TYPE_GP, 54, {{0, 0, 15}, {1, 0, 10}, {2, 0, 15}, {3, 0, 10}}},
      {RowMapPlanter::PLANTER_TYPE_GP3, 24, {{0, 0, 8}, {1, 2, 7}, {2, 0, 8}}},
      {RowMapPlanter::PLANTER_TYPE_GP3, 36, {{0, 0, 13}, {1, 2, 9}, {2, 0, 13}}},
      {RowMapPlanter::PLANTER_TYPE_GP3, 47, {{0, 0, 15}, {1, 0, 12}, {2, 0, 15}, {3, 0, 1}}},
      {RowMapPlanter::PLANTER_TYPE_GP3, 48, {{0, 0, 15}, {1, 0, 13}, {2, 0, 15}, {3, 0, 1}}},
      {RowMapPlanter::PLANTER_TYPE_GP3, 54, {{0, 0, 15}, {1, 0, 15}, {2, 0, 15}, {3, 0, 5}}},
      {RowMapPlanter::PLANTER_TYPE_YP, 16, {{0, 0, 4}, {1, 2, 7}, {2, 0, 4}}},
      {RowMapPlanter::PLANTER_TYPE_YP, 24, {{0, 0, 7}, {1, 2, 9}, {2, 0, 7}}},
      {RowMapPlanter::PLANTER_TYPE_YP, 32, {{0, 0, 9}, {1, 2, 12}, {2, 0, 10}}},
      {RowMapPlanter::PLANTER_TYPE_YP, 54, {{0, 0, 15}, {1, 0, 15}, {2, 0, 15}, {3, 0, 5}}},
      {RowMapPlanter::PLANTER_TYPE_YPTR, 54, {{0, 0, 9}, {1, 2, 13}, {2, 0, 15}, {3, 0, 15}}},
      {RowMapPlanter::PLANTER_TYPE_SOR, 48, {{0, 0, 15}, {1, 0, 1}, {2, 0, 15}, {3, 0, 13}}},
      {RowMapPlanter::PLANTER_TYPE_SOR, 54, {{0, 0, 15}, {1, 0, 15}, {2, 0, 15}, {3, 0, 5}}},
  };
  std::array<PlanterRowMapRecord, kPlanterRowMapCount> table;
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = build_row_map_record(sources[i]);
  return table;
}

const std::array<PlanterRowMapRecord, kPlanterRowMapCount>& row_map_table() {
  static const std::array<PlanterRowMapRecord, kPlanterRowMapCount> table = build_row_map_table();
  return table;
}

}  // namespace

const PlanterRowMapRecord& planter_row_map(int index) {
  assert(index >= 0 && index < kPlanterRowMapCount);
  return row_map_table()[static_cast<std::size_t>(index)];
}

std::optional<int> find_planter_row_map(int planter_type, int rows) {
  const auto& table = row_map_table();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].planter_type == planter_type && table[i].rows >= rows) return static_cast<int>(i);
  }
  return std::nullopt;
}

int32_t row_connector_output(const PlanterConfig& config, int row) {
  const auto& planter = config.planter();
  if (row < 0) return -1;
  if (planter.type() == RowMapPlanter::PLANTER_TYPE_CUSTOM) {
    return row < planter.row_tk_output_size() ? std::max(planter.row_tk_output(row), -1) : -1;
  }
  if (row >= static_cast<int>(planter.num_rows()) || row >= kPlanterRowMapRows) return -1;
  const std::optional<int> found = find_planter_row_map(planter.type(), static_cast<int>(planter.num_rows()));
  const RowOutput& output = planter_row_map(found.value_or(kLastPlanterRowMap)).outputs[static_cast<std::size_t>(row)];
  return output.connector * 16 + output.output;
}

}  // namespace veltrin::config
