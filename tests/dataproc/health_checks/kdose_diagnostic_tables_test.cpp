// The kDose diagnostic row tables: the encoder fault events and the
// encoder counts printed beside the event that marks each failed.
#include "dataproc/health_checks/kdose/kdose_diagnostic_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(KDoseDiagnosticTables, TheEncoderFaultsAreTheTurbineJamAndOverspeedEvents) {
  EXPECT_EQ(std::vector<int32_t>(kdose_encoder_fault_events.begin(), kdose_encoder_fault_events.end()),
            (std::vector<int32_t>{1340, 1341, 1342, 1343}));
}

TEST(KDoseDiagnosticTables, TheLowCountStandsBesideTheLowTurbineAndTheTotalBesideTheTotalTurbine) {
  KDoseModuleStatus module;
  module.low_flow_count = 12;
  module.total_flow_count = 3456;
  module.flow_stability = 77;
  std::vector<std::pair<int32_t, std::string>> printed;
  for (const KDoseEncoderCount& count : kdose_encoder_counts)
    printed.emplace_back(count.event_code, count.print(module));
  EXPECT_EQ(printed, (std::vector<std::pair<int32_t, std::string>>{{1341, "12"}, {1340, "3456"}}));
}

}  // namespace
