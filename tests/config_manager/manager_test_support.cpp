// The stand-in store, the system information source, the inbox drains and
// the companion packet recorder of the configuration manager tests.
#include "manager_test_support.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <new>
#include <utility>

#include "config/change_set/change_set.h"
#include "config_manager/config_loading.h"
#include "config_manager/config_manager.h"
#include "config_manager/srm_periph_settings.h"
#include "config_manager/test_stand_ops.h"
#include "ct_generated/ct_wrappers.h"
#include "event/event_bus.h"
#include "packets/comm_in_packets.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/mapping_control_packets.h"
#include "packets/mapping_io_packets.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/pooled_inbox.h"
#include "thread_comm/thread_inboxes.h"

namespace config_test {
namespace {

// The marker behind the packets a take waits for; no message has this id.
constexpr uint32_t kMarkerId = 0x7E570000;
constexpr std::chrono::seconds kDeliveryTimeout{10};

std::mutex info_mutex;
ThreadComm::SystemInfo test_info;

ThreadComm::SystemInfo read_test_info() {
  std::lock_guard<std::mutex> lock(info_mutex);
  return test_info;
}

CommInRecord record_of(ThreadComm::CommInPacket* packet) {
  using namespace ThreadComm;
  CommInRecord record;
  record.type = packet->type();
  if (auto* command = dynamic_cast<comm_in_cmd*>(packet)) record.command = command->command;
  if (auto* rows = dynamic_cast<comm_in_tk_downforce_config_cmd*>(packet)) {
    record.gains.assign(rows->gain, rows->gain + kCommInLoadRows);
    record.offsets.assign(rows->zero_offset, rows->zero_offset + kCommInLoadRows);
  }
  if (auto* radar = dynamic_cast<comm_in_incab_radar_cal*>(packet)) {
    record.values[0] = radar->pulses_per_foot;
    record.values[1] = radar->min_speed;
  }
  if (auto* advanced = dynamic_cast<comm_in_tk_advanced_config*>(packet)) record.value = advanced->value;
  if (auto* gps = dynamic_cast<comm_in_advanced_config*>(packet)) record.value = gps->primary_packet;
  if (auto* lnm = dynamic_cast<comm_in_sv_set_config*>(packet)) record.config = lnm->config;
  if (auto* nbm = dynamic_cast<comm_in_kv_planter_config_data_cmd*>(packet)) record.config = nbm->config;
  if (auto* cpm = dynamic_cast<comm_in_cpm_planter_config*>(packet)) record.config = cpm->config;
  if (auto* srm = dynamic_cast<comm_in_srm_planter_config*>(packet)) record.config = srm->config;
  return record;
}

}  // namespace

void FakeCffStore::initialize() {}

void FakeCffStore::begin_load() {}

void FakeCffStore::load_binary(const veltrin::protobuf::ClientFarmFieldConfig& tree) {
  std::lock_guard<std::mutex> lock(mutex_);
  tree_ = tree;
  ++binary_loads_;
}

void FakeCffStore::begin_text_section(ThreadComm::CffTextSection) {}

void FakeCffStore::read_text_line(ThreadComm::CffTextSection section, const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_[section].push_back(line);
}

int FakeCffStore::finish_load(const ThreadComm::FileVersion&) {
  std::lock_guard<std::mutex> lock(mutex_);
  ++finished_loads_;
  return fields_without_room_;
}

void FakeCffStore::write_text_sections(std::FILE* file) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::fputs("[Field Configurations]\n", file);
  for (const auto& client : tree_.client()) {
    for (const auto& farm : client.farm()) {
      for (const auto& field : farm.field()) std::fprintf(file, "%s\n", field.name().c_str());
    }
  }
}

bool FakeCffStore::save_binary(int fd) {
  std::string bytes;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    bytes = tree_.SerializeAsString();
  }
  return ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

void FakeCffStore::selected_field(veltrin::protobuf::ClientFarmFieldSingleConfig* selected) {
  std::function<void()> action;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    *selected = selected_;
    action.swap(on_selected_);
  }
  if (action) action();
}

void FakeCffStore::send_selected_to_planter_control() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++selected_sent_;
}

void FakeCffStore::publish_selected_field(bool) {
  std::lock_guard<std::mutex> lock(mutex_);
  ++selections_published_;
}

void FakeCffStore::set_tree(const veltrin::protobuf::ClientFarmFieldConfig& tree) {
  std::lock_guard<std::mutex> lock(mutex_);
  tree_ = tree;
}

veltrin::protobuf::ClientFarmFieldConfig FakeCffStore::tree() {
  std::lock_guard<std::mutex> lock(mutex_);
  return tree_;
}

void FakeCffStore::set_selected(const std::string& field_name) {
  std::lock_guard<std::mutex> lock(mutex_);
  selected_.mutable_field()->set_name(field_name);
}

void FakeCffStore::set_selected_number(const std::string& number) {
  std::lock_guard<std::mutex> lock(mutex_);
  selected_.mutable_field()->set_number(number);
}

std::vector<std::string> FakeCffStore::lines(ThreadComm::CffTextSection section) {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_[section];
}

int FakeCffStore::binary_loads() {
  std::lock_guard<std::mutex> lock(mutex_);
  return binary_loads_;
}

void FakeCffStore::set_fields_without_room(int count) {
  std::lock_guard<std::mutex> lock(mutex_);
  fields_without_room_ = count;
}

int FakeCffStore::finished_loads() {
  std::lock_guard<std::mutex> lock(mutex_);
  return finished_loads_;
}

int FakeCffStore::selected_sent() {
  std::lock_guard<std::mutex> lock(mutex_);
  return selected_sent_;
}

int FakeCffStore::selections_published() {
  std::lock_guard<std::mutex> lock(mutex_);
  return selections_published_;
}

void FakeCffStore::on_selected_field(std::function<void()> action) {
  std::lock_guard<std::mutex> lock(mutex_);
  on_selected_ = std::move(action);
}

SentPacketRecorder::SentPacketRecorder() {
  veltrin::event::EventBus::instance().subscribe<veltrin::mfi::event::SendDataEvent>(packets_, &Packets::record,
                                                                                     "config-test-companion");
}

SentPacketRecorder::~SentPacketRecorder() { veltrin::event::EventBus::instance().unsubscribeAll(packets_.get()); }

std::vector<SentPacket> SentPacketRecorder::take() {
  std::unique_lock<std::mutex> lock(packets_->mutex);
  const uint32_t marker = ++packets_->markers_sent;
  lock.unlock();
  veltrin::event::EventBus::instance().publish(
      std::make_shared<veltrin::mfi::event::SendDataEvent>(kMarkerId, ByteBuffer()));
  lock.lock();
  if (!packets_->marker_seen.wait_for(lock, kDeliveryTimeout, [&] { return packets_->markers_seen >= marker; })) {
    ADD_FAILURE() << "The bus did not deliver the companion packets in time";
  }
  return std::exchange(packets_->list, {});
}

void SentPacketRecorder::Packets::record(veltrin::mfi::event::SendDataEvent* event) {
  const ProtocolPacket& packet = *event->packet();
  std::lock_guard<std::mutex> lock(mutex);
  if (static_cast<uint32_t>(packet.getType()) == kMarkerId) {
    ++markers_seen;
    marker_seen.notify_all();
    return;
  }
  const ByteBuffer& payload = packet.payload();
  const auto* bytes = reinterpret_cast<const char*>(payload.readPointer());
  list.push_back({static_cast<uint32_t>(packet.getType()), std::string(bytes, bytes ? payload.remaining() : 0)});
}

void set_test_system_info(const ThreadComm::SystemInfo& info) {
  std::lock_guard<std::mutex> lock(info_mutex);
  test_info = info;
}

PostedPackets take_posted_packets() {
  using namespace ThreadComm;
  PostedPackets posted;
  while (void* packet = data_proc_in_pop()) {
    const int32_t type = packet_type(packet);
    posted.data_proc.push_back(type);
    if (data_proc_packet_carries_config(type)) {
      posted.data_proc_configs.push_back(static_cast<DataProcConfigPacket*>(packet)->config);
    }
    release_data_proc_packet(packet);
  }
  while (void* packet = planter_control_in_try_pop()) {
    posted.planter_control.push_back(packet_type(packet));
    if (packet_type(packet) == PLANTER_CONTROL_IN_CONFIG) {
      posted.distributed.push_back(static_cast<PlanterControlConfigPacket*>(packet)->config);
    }
    release_planter_control_packet(packet);
  }
  while (void* packet = mapping_control_in_pop()) {
    posted.mapping_control.push_back(packet_type(packet));
    if (packet_type(packet) == MAPPING_CONTROL_IN_FIELD_CONFIG) {
      posted.mapping_fields.push_back(static_cast<MappingControlFieldPacket*>(packet)->selected_field.field().name());
    }
    release_mapping_control_packet(packet);
  }
  while (void* packet = gui_in_pop()) {
    posted.gui.push_back(packet_type(packet));
    if (packet_type(packet) == GUI_DATA_IN_SCHEDULE_SCREENSHOTS) {
      posted.screenshot_delays.push_back(static_cast<GuiScheduleScreenshotsPacket*>(packet)->delay_us);
    }
    release_gui_packet(packet);
  }
  while (MappingIoInPacket* packet = mapping_io_in_pop()) {
    if (packet->type() == MAPPING_IO_IN_STREAMING_COVERAGE_STATE) {
      posted.streaming_states.push_back(static_cast<mapping_io_in_streaming_coverage_state*>(packet)->enabled);
    }
    delete packet;
  }
  while (CommInPacket* packet = comm_in_wait_pop(0)) {
    posted.comm_in.push_back(record_of(packet));
    delete packet;
  }
  return posted;
}

void ManagerTest::drain_everything() {
  take_posted_packets();
  while (void* sound = ThreadComm::audio_in_pop()) release_packet(sound);
  sent_packets_.take();
}

void reset_test_stand() {
  // A fresh load of both sections: the first key restores the defaults, a
  // header naming a key empties the list.
  bool settings_seen = false;
  ThreadComm::calvex_ultra_read_setting("calvex_ultra_test_number", "1", &settings_seen);
  bool customers_seen = false;
  ThreadComm::calvex_ultra_read_customer_line("calvex_ultra_customer_name", &customers_seen);
}

void clear_srm_periph_table() {
  // A new load of an empty section empties the table.
  bool seen = false;
  ThreadComm::srm_periph_read_line("", &seen);
}

void ManagerTest::SetUp() {
  reset_test_stand();
  set_test_system_info({});
  ThreadComm::set_system_info_source(&read_test_info);
  ThreadComm::set_client_farm_field_files(&store_);
  ThreadComm::DUConfigManagerImpl::start();
  drain_everything();
}

void ManagerTest::TearDown() {
  ThreadComm::DUConfigManagerImpl::stop();
  ThreadComm::set_client_farm_field_files(nullptr);
  ThreadComm::set_system_info_source(nullptr);
  drain_everything();
  reset_test_stand();
}

void ManagerTest::load_factory_defaults() {
  std::filesystem::remove_all("config");
  make_folder("etc");
  write_file_text("etc/config.txt", "");
  ASSERT_TRUE(ThreadComm::load_startup_config(1, 1, nullptr, 1));
}

void ManagerTest::commit(const std::function<void(veltrin::config::PlanterConfig&)>& edit) {
  {
    veltrin::config::PlanterConfig overlay;
    edit(overlay);
    const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> change;
    change->mutable_overlay().CopyFrom(overlay);
    veltrin::config::ct_rebuild_in_place(*change);
  }
  ThreadComm::config_request_save();
}

RefusingCheck::RefusingCheck()
    : previous_(veltrin::config::replace_change_tree_check(
          [](veltrin::config::CTPlanterConfig&, const veltrin::config::CTDependencyList*, int) {
            return veltrin::config::ValidationResult::failure("Refused by the check.");
          })) {}

RefusingCheck::~RefusingCheck() { veltrin::config::replace_change_tree_check(previous_); }

veltrin::config::PlanterConfig ManagerTest::saved_planter_config() {
  veltrin::config::PlanterConfig config;
  EXPECT_TRUE(config.ParseFromString(read_file_text("config/planter_config.dat")));
  return config;
}

std::string text_of(const std::string& path) { return read_file_text(path); }

void make_folder(const std::string& path) { std::filesystem::create_directories(path); }

}  // namespace config_test
