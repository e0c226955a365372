// The program's calls of the data processing thread's record.
#include "dataproc/thread/program_cycle_services.h"

#include <cstring>

#include "audio/audio_packet.h"
#include "companion/remote_display.h"
#include "config/display_config.h"
#include "config/field_map_folder.h"
#include "config_manager/backlight.h"
#include "config_manager/config_backup.h"
#include "config_manager/config_data.h"
#include "config_manager/config_file_lock.h"
#include "config_manager/config_loading.h"
#include "config_manager/display_settings.h"
#include "config_manager/sound_settings.h"
#include "config_manager/srm_periph_settings.h"
#include "config_manager/system_info.h"
#include "dataproc/replay/replay_state.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/thread/data_proc_thread.h"
#include "dataproc/thread/mapping_thread_link.h"
#include "event/event_bus.h"
#include "fieldmap/file_copy.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_links.h"
#include "packets/gui_packets.h"
#include "platform/clock.h"
#include "syslog/event_posting.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/pooled_inbox.h"
#include "thread_comm/thread_inboxes.h"
#include "util/file_write_gate.h"

namespace {

// The message as laid out in the gui inbox: its type code, then the whole replay state by value.
struct GuiReplayStatePacket {
  int32_t type;
  ReplayState state;
};

}  // namespace

// Performance intervals count from the construction of this object, not from the first
// periodic_tasks() call.
ProgramCycleServices::ProgramCycleServices() : performance_(get_monotonic_time_us()) {}

// The two clocks have different origins, so a reading of one must not be subtracted from a reading
// of the other. Intervals, such as those of the performance step, use now_us().
int64_t ProgramCycleServices::now_us() { return get_monotonic_time_us(); }
int64_t ProgramCycleServices::wall_us() { return get_current_time_us(); }

bool ProgramCycleServices::set_system_mode(int mode) { return system_info().set_system_mode(mode); }
bool ProgramCycleServices::set_demo_mode(int on) { return system_info().set_demo_mode(on); }
bool ProgramCycleServices::set_system_status(int status) { return system_info().set_system_status(status); }
void ProgramCycleServices::publish_system_info() { system_info().publish(); }
bool ProgramCycleServices::update_planting_season() { return system_info().update_planting_season(); }

bool ProgramCycleServices::remote_viewer() { return remote_display_is_enabled(); }
bool ProgramCycleServices::remote_display_active() { return remote_display_serving(); }
// The leading :: selects the global function; without it the method would call itself without end.
// The same holds for the other methods here that share a name with the function they call.
void ProgramCycleServices::remote_display_request_stop() { ::remote_display_request_stop(); }

void ProgramCycleServices::post_replay_state(const ReplayState& state) {
  // The inbox supplies the memory and takes it back with gui_in_post(), after which the packet
  // must not be touched.
  void* memory = ThreadComm::gui_in_alloc(sizeof(GuiReplayStatePacket));
  std::memset(memory, 0, sizeof(GuiReplayStatePacket));
  auto* packet = static_cast<GuiReplayStatePacket*>(memory);
  packet->type = GUI_DATA_IN_FIELD_MAP_REPLAY;
  // Assigns into raw zeroed memory where no constructor has run, which works only while
  // ReplayState remains a plain data type.
  packet->state = state;
  ThreadComm::gui_in_post(packet);
}

void ProgramCycleServices::publish(std::shared_ptr<veltrin::event::EventObject> event) {
  veltrin::event::EventBus::instance().publish(std::move(event));
}

void ProgramCycleServices::post_comm_in(ThreadComm::CommInPacket* packet) { ThreadComm::post_comm_in(packet); }

void ProgramCycleServices::audio(int32_t code) { audio_post(code); }

void ProgramCycleServices::jump_to_window(int32_t window, int32_t param1, int32_t param2) {
  // Without gui links the request is dropped silently.
  if (GuiLinks* links = gui_links()) links->jump_to_window(window, param1, param2);
}

void* ProgramCycleServices::take_command() { return ThreadComm::data_proc_in_pop(); }

// Takes over the command and releases it at the end, so the caller must neither use nor release it
// afterwards. The pointer should be one that take_command() returned and not null.
void ProgramCycleServices::handle_command(void* command) {
  const int32_t type = packet_type(command);
  // Demo mode and its field decide the configuration in use.
  if (type == PROC_CMD_CHANGE_FIELD || data_proc_packet_carries_config(type)) {
    // The demo settings are read at the moment of the change, so the follower works from their
    // current state.
    demo_config_.on_config_changed(ThreadComm::system_info().demo);
  }
  if (type == PROC_CMD_AMBIENT_LIGHT) {
    ThreadComm::update_backlight(nullptr, false, static_cast<const DataProcLightPacket*>(command)->volts);
  }
  // Reached for every type, including those neither branch handles, so no command is kept back.
  release_data_proc_packet(command);
}

void* ProgramCycleServices::wait_dc_packet() { return ThreadComm::wait_data_comm_packet(); }

// Ends the life of a packet from wait_dc_packet(): it goes back to its pool without its contents
// being read, and the time is not needed.
void ProgramCycleServices::dispatch_dc_packet(void* packet, int64_t) { release_packet(packet); }

void ProgramCycleServices::periodic_tasks(int64_t now_us) {
  // Can be called every cycle: step() keeps the intervals itself and returns null when there is no
  // event to publish.
  if (auto event = performance_.step(now_us)) publish(event);
}

bool ProgramCycleServices::alert_sound_enabled() { return ThreadComm::sound_alert_enabled(); }
bool ProgramCycleServices::alarm_sound_enabled() { return ThreadComm::sound_alarm_enabled(); }

void ProgramCycleServices::load_field_selection() { ThreadComm::load_configuration_at_startup(); }
// Only a result of 1 counts as success; any other code reads as false.
bool ProgramCycleServices::backup_config() { return ThreadComm::backup_config_files() == 1; }
void ProgramCycleServices::rename_field_folders() { FieldConfig::migrate_field_data_directories(); }
void ProgramCycleServices::send_peripheral_config() { ThreadComm::srm_periph_send(); }
// Fills the caller's own record in place, so references to that record stay valid.
void ProgramCycleServices::reload_thread_config(ThreadComm::ConfigData* config) {
  ThreadComm::fill_config_data(config);
}
void ProgramCycleServices::read_display_settings(DisplayConfig* settings) { get_display_config(settings); }
void ProgramCycleServices::memory_stats_set_enabled(bool on) { performance_.set_memory_stats_enabled(on); }
void ProgramCycleServices::set_companion_enabled(int on) { ThreadComm::set_companion_comm_enabled(on); }
// Answers from the program option alone; the display setting is not consulted.
bool ProgramCycleServices::companion_wanted() { return opt::send_companion_data != 0; }

void ProgramCycleServices::post_system_event(int32_t code, const std::string& text) {
  syslog_post_event(code, -1, true, 1, text.c_str(), nullptr);
}

void ProgramCycleServices::start_field_map_services() { ::start_field_map_services(); }

bool ProgramCycleServices::start_mapping_thread(std::string* error) {
  // Without an installed mapping control thread there is nothing to start.
  MappingThreadLink* link = mapping_thread_link();
  // Reports success although nothing was started. mapping_thread_started_ is left alone, so a
  // later stop request has no thread to address.
  if (link == nullptr) return true;
  // Records the outcome so that request_mapping_thread_stop() acts only after a successful start.
  mapping_thread_started_ = link->start(error);
  return mapping_thread_started_;
}

void ProgramCycleServices::request_mapping_thread_stop() {
  // The flag stands in for a null check: it is set only through an existing link, which must stay
  // installed until the thread has been joined.
  if (mapping_thread_started_) mapping_thread_link()->request_stop();
}

void ProgramCycleServices::close_config_file() { ThreadComm::config_file_lock().close(); }
void ProgramCycleServices::close_user_notes_file() { user_notes_file_gate().close(); }
void ProgramCycleServices::close_file_copy() { ::close_file_copy(); }
// The same call that ends data_proc_thread(): true asks for the cleanup, and 0.0 is only a filler
// for the light reading.
void ProgramCycleServices::free_backlight_readings() { ThreadComm::update_backlight(nullptr, true, 0.0f); }

void ProgramCycleServices::join_mapping_thread() {
  mapping_thread_link()->join();
  // Cleared after the join, so later stop requests do nothing. Request the stop before joining, or
  // the wait lasts until the thread ends by itself.
  mapping_thread_started_ = false;
}

void ProgramCycleServices::stop_field_map_services() { ::stop_field_map_services(); }
