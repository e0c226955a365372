// The companion gateway's tests: a gateway over recording links and a
// clean client/farm/field store, in a working folder of the test's own,
// with its server's key store empty (nothing listens) and a clock the test
// sets; the messages it sends to the companion are recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "companion/companion_app_gateway.h"
#include "companion/companion_gateway_links.h"
#include "companion/field_map_file_list_request_event.h"
#include "companion/sent_to_companion.h"
#include "companion/system_info_data_event.h"
#include "config/cff/store/cff_store.h"
#include "config/cff/store/client_farm_field_store.h"
#include "config/change_set/config_events.h"
#include "../config/cff/cff_test_support.h"
#include "packets/data_proc_packets.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"
#include "thread_comm/thread_inboxes.h"

namespace companion_test {

inline constexpr char kNorthUuid[] = "5F2C8D1E-0A4B-4C6D-9E8F-001122334455";
inline constexpr char kSouthUuid[] = "0A0B0C0D-1111-2222-3333-444455556666";

// Reads are answered from the public fields a test sets, and the gateway's writes land in vectors
// it can inspect. The mutex covers the replaced configurations alone, which is why they are
// private and leave through take_replaced.
class RecordingGatewayLinks : public veltrin::companion::CompanionGatewayLinks {
 public:
  ThreadComm::ConfigData current_config() override { return current; }
  void replace_config(std::shared_ptr<const veltrin::config::PlanterConfig> config) override {
    std::lock_guard<std::mutex> hold(mutex);
    // Stores a copy of the message, so the record does not depend on the gateway's shared object
    // staying alive. The pointer is dereferenced unchecked and must not be null.
    replaced.push_back(*config);
  }
  void set_companion_username(const std::string& name) override { usernames.push_back(name); }
  // The record of a configuration: its row count, then its crop count.
  veltrin::companion::PlanterControlConfigRecord planter_control_config_record(
      const veltrin::config::PlanterConfig& config) override {
    // The braces zero the record, so the bytes after the first two are 0. The casts keep the low
    // eight bits: the default of config_data gives 16 and 1, while 256 rows would be recorded as
    // 0.
    veltrin::companion::PlanterControlConfigRecord record{};
    record[0] = static_cast<uint8_t>(config.planter().num_rows());
    record[1] = static_cast<uint8_t>(config.crop_size());
    return record;
  }
  bool clock_already_set() override { return clock_set; }
  void set_clock_from_companion(int64_t seconds) override { clock_times.push_back(seconds); }

  // Hands over the list and leaves an empty one under a single lock, so each call returns just
  // what was replaced since the call before.
  std::vector<veltrin::config::PlanterConfig> take_replaced() {
    std::lock_guard<std::mutex> hold(mutex);
    return std::exchange(replaced, {});
  }

  ThreadComm::ConfigData current;
  std::vector<std::string> usernames;
  bool clock_set = false;
  std::vector<int64_t> clock_times;

 private:
  std::mutex mutex;
  std::vector<veltrin::config::PlanterConfig> replaced;
};

// A snapshot with the field selected and the planter's row count.
inline ThreadComm::ConfigData config_data(const std::string& field_uuid, const std::string& field_name,
                                          uint32_t rows = 16, const std::string& prescription = "") {
  auto config = std::make_shared<veltrin::config::PlanterConfig>();
  config->mutable_planter()->set_num_rows(rows);
  config->mutable_advanced()->set_planting_season_start_month(3);
  config->add_crop()->mutable_ryzel()->set_name("Corn");
  ThreadComm::ConfigData data;
  data.config = veltrin::config::ConfigRef(config, std::make_shared<const veltrin::config::CTDependencyList>());
  // The client and farm names must match the entries SetUp puts in the store; the caller chooses
  // only the field.
  data.selected_field.mutable_client()->set_name("Client");
  data.selected_field.mutable_farm()->set_name("Farm");
  data.selected_field.mutable_field()->set_name(field_name);
  data.selected_field.mutable_field()->set_uuid(field_uuid);
  // An empty argument leaves the name unset instead of assigning an empty string.
  if (!prescription.empty()) data.selected_field.mutable_field()->set_prescription_name(prescription);
  return data;
}

// Reduces an event of any class to 1, for recorders where a test needs the number of events and
// not their content.
struct EventCount {
  template <typename E>
  int operator()(E&) const {
    return 1;
  }
};

// Pops until the inbox returns null. The inbox gives up raw pointers, so whoever pops a packet has
// to release it.
inline void drain_data_proc_inbox() {
  while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
}

// SetUp builds the gateway last and TearDown destroys it first, so the store, links, clock and
// recorders it works with exist for its whole life. The helpers call its entry points directly on
// the test's thread, without going through the bus.
class GatewayTest : public BusTest {
 protected:
  using Gateway = veltrin::subscriber::CompanionAppGateway;

  void SetUp() override {
    // Packets and log lines left by an earlier test in the same process would otherwise be counted
    // as this one's.
    drain_data_proc_inbox();
    take_log_lines();
    {
      // The block ends the lock before the gateway is created, so create does not run with the
      // store locked by this thread.
      std::lock_guard<std::mutex> hold(cff_store().lock);
      FieldConfig::init_store(cff_store());
      // North alone has a prescription, so a test can compare a field with one and a field
      // without.
      cff_test::put(cff_store(), "Client", "Farm", "North", kNorthUuid)->set_prescription_name("M/rx/north.shp");
      cff_test::put(cff_store(), "Client", "Farm", "South", kSouthUuid);
    }
    set_cff_links(&cff_links_);
    links_.current = config_data(kNorthUuid, "North");
    gateway_ = Gateway::create(links_, {0, keys_, &clock_});
  }
  void TearDown() override {
    // Ending the gateway before the drain means that packets it queued up to its end are released
    // too. The links pointer is then cleared while cff_links_ still exists.
    gateway_.reset();
    drain_data_proc_inbox();
    set_cff_links(nullptr);
    std::lock_guard<std::mutex> hold(cff_store().lock);
    FieldConfig::init_store(cff_store());
  }

  void activate(uint32_t hardware = 3, uint32_t serial = 4242) {
    gateway_->processEvent(std::make_shared<veltrin::event::SystemInfoDataEvent>(hardware, serial));
  }
  void configChanged(const ThreadComm::ConfigData& data) {
    gateway_->processEvent(std::make_shared<veltrin::event::ConfigDataEvent>(data));
  }
  void received(uint32_t id, const std::string& bytes) {
    // The size is passed explicitly, so zero bytes inside a message are kept.
    gateway_->processCompanionMessage(id, ByteBuffer(bytes.data(), static_cast<uint32_t>(bytes.size())));
  }

  // The order of these members matters: the working folder and the key store are initialised from
  // dir_, and destruction runs in reverse.
  TempDir dir_;
  ScopedWorkingDir in_dir_{dir_.path()};
  std::shared_ptr<veltrin::mfi::PairingKeyStore> keys_ =
      std::make_shared<veltrin::mfi::PairingKeyStore>(dir_.file("no.key"));
  ManualClock clock_{1'000'000, 1'700'000'000'000'000};
  cff_test::RecordingLinks cff_links_;
  RecordingGatewayLinks links_;
  SentToCompanion sent_{"gateway-test-sent"};
  PublishedEvents<veltrin::event::FieldMapFileListRequestEvent, EventCount> list_requests_{"gateway-test-lists"};
  std::shared_ptr<Gateway> gateway_;
};

}  // namespace companion_test
