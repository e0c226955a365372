// The GUI data model's state and its periodic step: the clock bits, the
// current window and view, the change words, the subscribers, and what the
// data packets left (Packet handling is in gui_data_packets.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "config/change_set/config_data_snapshot.h"
#include "config/display/display_config.h"
#include "dataproc/commands/gyro_offset.h"
#include "dataproc/down_force/nimbrel/nimbrel_log_view.h"
#include "dataproc/replay/replay_state.h"
#include "gui/gui_data/gui_data.h"
#include "gui/gui_data/gui_display_data.h"
#include "gui/test_stand_report/cx_ultra_print.h"
#include "packets/field_map_file_header.h"
#include "packets/gui_popup.h"
#include "packets/gui_result_packets.h"
#include "packets/gui_syslog_page_packet.h"
#include "packets/gui_test_records.h"
#include "platform/clock_source.h"

namespace veltrin::protobuf {
class ClientFarmFieldSingleConfig;
class SummaryData;
}

namespace Gui {

struct SubscriberEntry {
  GuiDataSubscriber* subscriber = nullptr;  // not owned
  int32_t window = -1;                      // -1: any window
  std::array<uint32_t, kChangeWords> masks{};
};

// The areas of the health-check tests and the gyro offset.
struct GuiTestAreas {
  GuiLnmPowerTestRecord lnm_power{};                                                  // 41
  GuiLnmStabilityTestRecord lnm_stability{};                                          // 42
  GuiLnmWiringTestRecord lnm_wiring{};                                                // 43
  GuiLnmManualSwathTestRecord lnm_manual_swath{};                                     // 44
  GuiLnmOrientationTestRecord lnm_orientation{};                                      // 45
  GuiLintrelMotorPurgeRecord lintrel_motor_purge{};                                   // 46
  GuiLintrelTestLogRecord lintrel_test_log{};                                         // 47
  GuiKalvornForceTestRecord kalvorn_advanced_applied_force{};                         // 72
  GuiKalvornAirPurgeTestRecord kalvorn_air_purge{};                                   // 73
  GuiKalvornForceTestRecord kalvorn_applied_force{};                                  // 74
  GuiKalvornVoltageCurrentTestRecord kalvorn_voltage_current{};                       // 75
  GuiKRotorVoltageCurrentTestRecord krotor_voltage_current{};                         // 80
  GuiKRotorInsecticideVoltageCurrentTestRecord krotor_insecticide_voltage_current{};  // 81
  KRotorInsecticideCalibrationRecord krotor_insecticide_calibration{};                // 82
  GyroOffsetStatus gyro_offset{};                                                     // 84
  GuiVelloxVoltageCurrentTestRecord vellox_voltage_current{};                         // 89
  KDoseQuickTestRecord kdose_quick{};                                                 // 90
  KDosePumpCalibrationRecord kdose_pump_calibration{};                                // 91
  GuiSystemVoltageCurrentTestRecord system_voltage_current{};                         // 92
};

// The planter's rows as the row steppers see them.
struct ActiveRows {
  int32_t count = 0;
  std::span<const bool> active;  // per-row active flags; may be shorter than count
};

inline constexpr int kResultQueues = 3;
inline constexpr std::size_t kMaxQueuedResults = 10;
inline constexpr std::size_t kPeriphConfigWords = 110;
// The text log keeps at most this many bytes, dropping its oldest lines.
inline constexpr std::size_t kTextLogLimit = 64 * 1024;

class GuiDataImpl {
 public:
  // The tick reads the program clock of `clock`.
  explicit GuiDataImpl(ClockSource& clock = system_clock_source());
  ~GuiDataImpl();
  GuiDataImpl(const GuiDataImpl&) = delete;
  GuiDataImpl& operator=(const GuiDataImpl&) = delete;

  // A subscriber already listed keeps its place and takes the new window
  // and masks; a null subscriber is ignored.
  void register_subscriber(GuiDataSubscriber* subscriber, int32_t window, uint32_t mask0, uint32_t mask1,
                           uint32_t mask2, uint32_t mask3);
  void unregister_subscriber(GuiDataSubscriber* subscriber);

  // The switch's and the dashboard's: a negative value keeps the current
  // one. Sets the window and view bits of what changed, refills the summary
  // record for the summary views (79 and 80), then drains the inbox without
  // notifying.
  void set_window(int32_t window, int32_t view);
  int32_t window() const { return window_; }
  int32_t view() const { return view_; }

  // The periodic step: clock bits, then a notifying drain. Returns 1.
  int tick();
  // Drains the GUI inbox. With notify, calls the subscribers of the set
  // bits and clears the bits; without, jump requests are put back for the
  // next notifying pass. With pump, runs the GLib main context outside the
  // GDK lock afterwards.
  void process_messages(bool notify, bool pump);

  uint32_t change_word(int word) const { return change_words_[static_cast<std::size_t>(word)]; }
  void set_change_bits(int word, uint32_t bits) { change_words_[static_cast<std::size_t>(word)] |= bits; }
  // Any of the bits of word 0 or of word 1.
  bool any_changed(uint32_t word0_bits, uint32_t word1_bits) const {
    return (change_words_[0] & word0_bits) != 0 || (change_words_[1] & word1_bits) != 0;
  }
  // A new system log page arrived (word 2 bit 0x10000).
  bool syslog_page_changed() const { return (change_words_[2] & 0x10000u) != 0; }

  int32_t blink_phase_slow() const { return blink_phase_slow_; }
  int32_t blink_phase() const { return blink_phase_; }

  const std::vector<SubscriberEntry>& subscribers() const { return subscribers_; }

  // What the packets left.
  const ThreadComm::ConfigData& config() const { return config_; }
  const ThreadComm::ConfigData& replay_config() const { return replay_config_; }
  // The header of the field-map file being replayed.
  const FieldMapFileHeader& replay_file_header() const { return replay_file_header_; }
  const DisplayConfig& display_config() const { return display_config_; }
  const veltrin::protobuf::ClientFarmFieldSingleConfig& cff_selection() const { return *cff_selection_; }
  const GuiDisplayData& live() const { return *live_; }
  const GuiDisplayData& summary() const { return *summary_; }
  // Null without a summary.
  const veltrin::protobuf::SummaryData* summary_data() const { return summary_data_.get(); }
  const FieldMapTransferState& transfer_status() const { return transfer_status_; }
  const std::map<int32_t, CalvexUltraTestSummary>& test_log_rows() const { return test_log_rows_; }
  // Counts every change of the test log rows.
  uint32_t test_log_changes() const { return test_log_changes_; }
  const CXUltraPrint& test_print() const { return test_print_; }
  CXUltraPrint& test_print() { return test_print_; }
  const CalvexUltraHistogram& cx_histogram() const { return cx_histogram_; }
  const GuiSystemStatsRecord& system_stats() const { return system_stats_; }
  // The Nimbrel hour counters and log rows; all zero until the first post.
  const NimbrelLogsView& nimbrel_logs() const { return *nimbrel_logs_; }
  int32_t config_received() const { return config_received_; }
  int32_t display_config_received() const { return display_config_received_; }
  int32_t system_info_received() const { return system_info_received_; }
  // The current client, farm and field have arrived once; before, the
  // empty selection says nothing about the field.
  bool field_record_received() const { return field_record_received_; }
  // Both configurations have arrived once.
  bool config_complete() const { return config_received_ == 1 && display_config_received_ == 1; }
  // The summary event, cleared by the call.
  int32_t take_summary_event();
  const ReplayState& planting_data_record() const { return planting_data_record_; }
  const std::string& text_log() const { return text_log_; }
  void truncate_text_log(std::size_t length);
  int32_t boundary_state() const { return boundary_state_; }
  // The boundary recorder's: values above 6, negative or repeated ones are
  // ignored; a change sets word 1 bit 0x1000.
  void set_boundary_state(int32_t state);
  bool boundary_idle() const { return boundary_state_ == 0 || boundary_state_ == 1 || boundary_state_ == 6; }
  // The oldest result of queue 1 (soil survey), 2 (new field) or 3 (multi
  // part), which passes to the caller; null when none waits.
  std::unique_ptr<GuiResult> pop_result(int queue);
  std::size_t queued_results(int queue) const;
  float light_level() const { return light_level_; }
  const GuiTestAreas& tests() const { return tests_; }
  // The clock the tick reads.
  ClockSource& clock() const { return clock_; }
  int32_t syslog_count() const { return syslog_count_; }
  const GuiSyslogPagePacket& syslog_page() const { return syslog_page_; }
  const std::array<int32_t, kPeriphConfigWords>& saved_periph_config() const { return saved_periph_config_; }
  const std::array<int32_t, kPeriphConfigWords>& active_periph_config() const { return active_periph_config_; }
  int32_t active_periph_valid() const { return active_periph_valid_; }
  int32_t detailed_log_on() const { return detailed_log_on_; }
  int32_t benchmark_next_shown() const { return benchmark_next_shown_; }
  int32_t benchmark_current_shown() const { return benchmark_current_shown_; }

  // Counter A (0) or B (1); null for any other index.
  const GuiFieldCounterRecord* field_counter(int index) const;
  bool system_mode_is_2() const { return live_->system_info.system_mode == 2; }
  // Any of the bits of the system information's flags byte.
  bool system_info_flags(uint8_t bits) const { return (live_->system_info.flags & bits) != 0; }
  // The display's version lies in 8,200,000 .. 8,299,999 (from 8,220,000
  // with the option omap).
  bool version_in_range() const;

  // The rows of the replayed configuration in system modes 1 and 2, else
  // of the configuration.
  ActiveRows active_rows() const;
  // The next (previous) active row after i, wrapping; i when none is.
  int32_t next_row_index(int32_t i) const;
  int32_t previous_row_index(int32_t i) const;
  // Leaves an active row alone, else moves on as next_row_index.
  void select_active_row(int32_t* i) const;

 private:
  friend class GuiPacketApplier;

  // The clock part of tick at time now.
  void advance_clock(int64_t now);
  // Calls each subscriber whose window and masks meet the change words;
  // returns how many were called.
  int notify_subscribers();
  // Refills the summary record for view 79 or 80.
  void refill_summary();
  int32_t step_row(int32_t i, int32_t direction) const;
  // Appends the text and a line end, then drops the oldest whole lines
  // beyond kTextLogLimit.
  void append_text_line(const std::string& text);
  // The prompts the model raises itself (gui_data_prompts.cpp).
  void show_detailed_log_notice(int32_t on);
  void show_new_field_prompt();
  void show_benchmark_strip_prompts();

  ClockSource& clock_;

  ThreadComm::ConfigData config_;
  ThreadComm::ConfigData replay_config_;
  FieldMapFileHeader replay_file_header_{};
  DisplayConfig display_config_;
  std::unique_ptr<GuiDisplayData> live_;
  std::unique_ptr<GuiDisplayData> summary_;
  std::unique_ptr<veltrin::protobuf::ClientFarmFieldSingleConfig> cff_selection_;
  std::unique_ptr<veltrin::protobuf::SummaryData> summary_data_;
  FieldMapTransferState transfer_status_;
  std::map<int32_t, CalvexUltraTestSummary> test_log_rows_;
  uint32_t test_log_changes_ = 0;
  CXUltraPrint test_print_;
  CalvexUltraHistogram cx_histogram_{};
  GuiSystemStatsRecord system_stats_{};
  std::unique_ptr<NimbrelLogsView> nimbrel_logs_;
  int32_t config_received_ = 0;
  int32_t display_config_received_ = 0;
  int32_t system_info_received_ = 0;
  bool field_record_received_ = false;
  int32_t summary_event_ = 0;
  ReplayState planting_data_record_;
  std::string text_log_;
  int32_t window_ = 0;
  int32_t view_ = 0;
  int32_t boundary_state_ = 0;
  std::array<std::deque<std::unique_ptr<GuiResult>>, kResultQueues> result_queues_;

  int64_t last_tick_us_ = 0;
  int32_t two_second_us_ = 0;
  int32_t one_second_us_ = 0;
  int32_t half_second_us_ = 0;
  int32_t third_second_us_ = 0;
  int32_t slow_blink_us_ = 0;
  int32_t fast_blink_us_ = 0;
  int32_t blink_phase_slow_ = 1;
  int32_t blink_phase_ = 1;

  float light_level_ = 0.0f;
  GuiTestAreas tests_;
  int32_t syslog_count_ = 0;
  GuiSyslogPagePacket syslog_page_;
  std::array<int32_t, kPeriphConfigWords> saved_periph_config_{};
  std::array<int32_t, kPeriphConfigWords> active_periph_config_{};
  int32_t active_periph_valid_ = 0;
  std::array<uint32_t, kChangeWords> change_words_{};
  std::vector<SubscriberEntry> subscribers_;
  int32_t detailed_log_on_ = 0;
  int32_t benchmark_next_shown_ = 0;
  int32_t benchmark_current_shown_ = 0;
  Popup benchmark_next_popup_;
  Popup benchmark_current_popup_;
};

// The GTK timeout of the window manager: takes the GDK lock around the
// tick. Returns 0 (removing the timeout) without a model.
int gui_timer_tick(void* gui_data_impl);

}  // namespace Gui
