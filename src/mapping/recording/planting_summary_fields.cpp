/*
 * Walks the client, farm and field tree, turns each field into a report row with its summary read
 * for the year, and sorts the rows by name.
 */
#include "mapping/recording/planting_summary_fields.h"

#include <algorithm>
#include <memory>

#include "ClientFarmFieldConfig.pb.h"
#include "SummaryData.pb.h"
#include "config/cff/store/client_farm_field_store.h"
#include "dataproc/field_summary/field_summary.h"

std::vector<SummaryReportField> planting_summary_fields(int32_t year) {
  veltrin::protobuf::ClientFarmFieldConfig tree;
  FieldConfig::list_overview_locked(&tree, false);
  std::vector<SummaryReportField> fields;
  for (const auto& client : tree.client()) {
    for (const auto& farm : client.farm()) {
      for (const auto& field : farm.field()) {
        SummaryReportField row{field.name(), field.number(), farm.name(), client.name(), nullptr};
        auto summary = std::make_shared<veltrin::protobuf::SummaryData>();
        // Any result but 1 leaves the row's summary null, which the report writer shows as a field
        // without planting stats.
        if (FieldSummary::read_file(field.uuid(), year, false, summary.get(), nullptr) == 1) row.summary = summary;
        fields.push_back(std::move(row));
      }
    }
  }
  // Stable, so fields sharing a name keep their tree order; the comparison is by byte, so "Zoe"
  // comes before "adam".
  std::stable_sort(fields.begin(), fields.end(),
                   [](const SummaryReportField& a, const SummaryReportField& b) { return a.name < b.name; });
  return fields;
}
