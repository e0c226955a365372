/*
 * Loads a set of three configuration files through the config loader and aborts if the client,
 * farm and field store it leaves behind breaks its rules. The store is shared by the whole
 * process, so load_config_set first resets it, then runs the load, drains the queues and checks
 * the store under its lock. The callbacks the store needs are installed once, before the first
 * load.
 */
#include "fuzz/support/config_load.h"

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/cff/store/cff_links.h"
#include "config/cff/store/cff_lookup.h"
#include "config/cff/store/cff_store.h"
#include "config/cff/store/uuid_text.h"
#include "config_manager/cff_manager_files.h"
#include "config_manager/config_loader.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/gui_config_packets.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace fuzz {
namespace {

// Answers the store's callbacks without side effects. save reports 1 without writing anything, and
// demo mode and deferred publishing are both off.
class QuietLinks : public CffLinks {
 public:
  void current_changed(const veltrin::protobuf::ClientFarmFieldSingleConfig&) override {}
  void selected_field_changed() override {}
  void mapping_field_selected(const veltrin::protobuf::ClientFarmFieldSingleConfig&) override {}
  void comm_field_change(const veltrin::protobuf::ClientFarmFieldSingleConfig&) override {}
  void planter_control_field(const veltrin::protobuf::ClientFarmFieldSingleConfig&) override {}
  void send_to_companion(uint32_t, const veltrin::protobuf::ClientFarmFieldConfig&) override {}
  bool demo_mode() override { return false; }
  void apply_rate_settings(const FieldRateSettings&) override {}
  int save() override { return 1; }
  bool defer_publish() override { return false; }
};

// Stops at the first name the set already holds. The comparison is exact, so "A" and "a" differ,
// two empty names clash, and an empty list passes.
template <typename Entries>
bool names_unique(const Entries& entries) {
  std::set<std::string> names;
  for (const auto& entry : entries) {
    if (!names.insert(entry.name()).second) return false;
  }
  return true;
}

// Names need to be unique only among siblings, so two clients may each have a farm "North". UUIDs
// must be unique across the whole store, and exactly one field may be marked selected.
void check_store(const CffStore& s) {
  if (!names_unique(s.config.client())) std::abort();
  std::set<std::string> uuids;
  int marked = 0;
  for (const auto& client : s.config.client()) {
    if (!names_unique(client.farm())) std::abort();
    for (const auto& farm : client.farm()) {
      if (!names_unique(farm.field())) std::abort();
      for (const auto& field : farm.field()) {
        if (!FieldConfig::is_uuid_text(field.uuid()) || !uuids.insert(field.uuid()).second) std::abort();
        if (field.selected()) ++marked;
      }
    }
  }
  // This must come before the lookup below, which uses the selected indexes unchecked. A store
  // without fields also fails here, as nothing is marked.
  if (!FieldConfig::field_is_live(s, s.selected) || marked != 1) std::abort();
  const auto& selected = s.config.client(s.selected.client).farm(s.selected.farm).field(s.selected.field);
  if (!selected.selected()) std::abort();
}

void install_store() {
  static QuietLinks links;
  set_cff_links(&links);
  install_cff_manager_files();
}

// What a load hands to the GUI, the audio thread and the drivers.
void drain_load_packets() {
  while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
  while (void* packet = ThreadComm::audio_in_pop()) release_packet(packet);
  while (ThreadComm::CommInPacket* packet = ThreadComm::comm_in_pop()) delete packet;
}

}  // namespace

veltrin::config::PlanterConfig load_config_set(const std::string& text_path, const std::string& cff_path,
                                               const std::string& planter_path) {
  static std::once_flag installed;
  std::call_once(installed, install_store);
  {
    // The inner block releases the lock before the load starts; a std::mutex cannot be locked
    // again by the thread that holds it.
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
  }
  ThreadComm::ConfigLoadSpec request;
  request.text_path = text_path;
  request.client_farm_field_path = cff_path;
  request.planter_path = planter_path;
  veltrin::config::PlanterConfig target;
  ThreadComm::ConfigLoadOutcome outcome;
  // The outcome is not examined: files that fail to load must still leave a store that passes the
  // check.
  ThreadComm::read_config_files(request, &target, &outcome);
  drain_load_packets();
  drain_debug_log();
  std::lock_guard<std::mutex> lock(cff_store().lock);
  check_store(cff_store());
  return target;
}

}  // namespace fuzz
