// Test helpers of the planter-feature status record: a record over a kept
// DC inbox and a row map configured with it, and the names of the entries
// that carry a flag ("SRM", "SRMs[3]", "EDSRMs1[0]", "KDOSErows0[4]",
// "TK[2]"), so that a test compares the whole record at once.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/datasets/posted_packets.h"
#include "comm/features/planter_feature_status.h"
#include "config_manager/module_row_map.h"
#include "packets/planter_feature_packets.h"
#include "support/debug_log_lines.h"

namespace feature_test {

using Config = veltrin::config::PlanterConfig;
using Planter = Config::Planter;
using DownForce = Config::DownForce;
using Product = Config::Fertility::Product;
using Names = std::set<std::string>;

// Every entry of the record with its name, the 28 features in their order.
inline std::vector<std::pair<std::string, const Comm::FeatureEntry*>> named_entries(const Comm::PlanterFeatures& f) {
  std::vector<std::pair<std::string, const Comm::FeatureEntry*>> named;
  const auto rows = [&named](const std::string& name, const Comm::FeatureRows& list) {
    for (std::size_t e = 0; e < list.size(); ++e) named.emplace_back(name + "[" + std::to_string(e) + "]", &list[e]);
  };
  named.emplace_back("SRM", &f.srm);
  rows("SRMs", f.srms);
  named.emplace_back("KV", &f.kv);
  rows("KVDown", f.kv_down);
  rows("KVLift", f.kv_lift);
  named.emplace_back("ED", &f.ed);
  rows("EDSRMs0", f.ed_srms[0]);
  rows("EDSRMs1", f.ed_srms[1]);
  named.emplace_back("IN", &f.in);
  rows("InsctRows", f.insct_rows);
  named.emplace_back("SB", &f.sb);
  rows("JCRows", f.jc_rows);
  rows("SSRows", f.ss_rows);
  named.emplace_back("PDM", &f.pdm);
  rows("PDMrows", f.pdm_rows);
  named.emplace_back("PC", &f.pc);
  named.emplace_back("CPM", &f.cpm);
  for (std::size_t n = 0; n < f.tk.size(); ++n) named.emplace_back("TK[" + std::to_string(n) + "]", &f.tk[n]);
  named.emplace_back("SDRM", &f.sdrm);
  named.emplace_back("KSSFR", &f.kssfr);
  named.emplace_back("KSSBC", &f.kssbc);
  named.emplace_back("KDOSE", &f.kdose);
  rows("KDOSErows0", f.kdose_rows[0]);
  rows("KDOSErows1", f.kdose_rows[1]);
  named.emplace_back("WPRISM", &f.wprism);
  rows("WPRISMrows", f.wprism_rows);
  named.emplace_back("FIRMER", &f.firmer);
  rows("FIRMERrows", f.firmer_rows);
  named.emplace_back("RETROVEL", &f.retrovel);
  rows("RETROVELrows", f.retrovel_rows);
  return named;
}

// The names of the entries whose flag is set.
inline Names flagged(const Comm::PlanterFeatures& features, bool Comm::FeatureEntry::*flag) {
  Names names;
  for (const auto& [name, entry] : named_entries(features)) {
    if (entry->*flag) names.insert(name);
  }
  return names;
}

// "name[first]" to "name[last]".
inline Names entry_range(const std::string& name, int first, int last) {
  Names names;
  for (int e = first; e <= last; ++e) names.insert(name + "[" + std::to_string(e) + "]");
  return names;
}

inline Names joined(std::initializer_list<Names> parts) {
  Names names;
  for (const Names& part : parts) names.insert(part.begin(), part.end());
  return names;
}

inline Config planter_config(int rows, Planter::DriveSystem drive, DownForce::DownForceSystem down_force) {
  Config config;
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  config.mutable_planter()->set_drive_system(drive);
  config.mutable_down_force()->set_down_force_system(down_force);
  return config;
}

// A record over a kept DC inbox; the debug log and both inboxes start and
// end empty.
class FeatureTest : public testing::Test {
 protected:
  FeatureTest() { take_log_lines(); }
  ~FeatureTest() override { take_log_lines(); }

  // Sets up the row map for the configuration, then hands it to the record.
  void configure(const Config& config) {
    ThreadComm::row_module_map_update(row_map_, config);
    status_.set_configuration(config);
  }

  Names expected() const { return flagged(status_.features(), &Comm::FeatureEntry::expected); }
  Names present() const { return flagged(status_.features(), &Comm::FeatureEntry::present); }
  Names confirmed() const { return flagged(status_.features(), &Comm::FeatureEntry::confirmed); }

  // The status packets posted since the last call.
  std::vector<ThreadComm::DcPlanterFeatureStatusPacket> take_status() {
    std::vector<ThreadComm::DcPlanterFeatureStatusPacket> packets;
    for (const auto& body : posted_.take_dc()) {
      packets.push_back(packet_of<ThreadComm::DcPlanterFeatureStatusPacket>(body));
    }
    return packets;
  }
  std::vector<ThreadComm::PlanterControlFeatureSummaryPacket> take_summaries() {
    return posted_.take_planter_control<ThreadComm::PlanterControlFeatureSummaryPacket>();
  }

  PostedPackets posted_;
  ThreadComm::ModuleRowMap row_map_;
  Comm::PlanterFeatureStatus status_{row_map_, posted_.poster()};
};

}  // namespace feature_test
