// What the two kRotor voltage/current tests share on top of the staged
// lifecycle: the seven stages of a pass (zero speed, speed 1 settling and
// recording, speed 2 settling and recording, zero), the CSV log with its
// period statistics, the module packets taken for a row, the end of a run
// and the acts on entering a state. Each test gives its speeds, packets,
// record, results and texts.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "dataproc/health_checks/health_check_csv.h"
#include "dataproc/health_checks/krotor/krotor_drive_results.h"
#include "dataproc/health_checks/staged_health_check.h"

namespace veltrin::config {
class ConfigRef;
}

class KRotorStagedTest : public StagedHealthCheck {
 public:
  enum Stage : uint32_t { kPreSpeed1, kSettle1, kData1, kPreSpeed2, kSettle2, kData2, kPreSpeed3 };

  static const char* state_name(uint32_t state);
  static const char* stage_name(uint32_t stage);

  void process_srm_high_speed_data(const HighSpeedSample& sample, const system_info_data& info);

 protected:
  struct Timings {
    int64_t pre_speed_us;
    int64_t settle_us;
    int64_t data_us;
    // One pass: three zero-speed stages, two settling and two recording.
    int64_t pass_us() const { return 3 * pre_speed_us + 2 * (settle_us + data_us); }
  };

  KRotorStagedTest(const char* name, int32_t code, const Timings& timings, ClockSource& clock,
                   HealthCheckOutputs& outputs);

  int speed_index() const { return speed_index_; }
  uint32_t num_rows() const { return num_rows_; }
  bool row_enabled(int row) const { return row_enabled_[static_cast<std::size_t>(row)]; }
  void set_rows(uint32_t num_rows, const std::array<bool, kCsvRows>& enabled);
  // What a measurement of row feeds: the recording flag, the speed and the
  // period statistics while a period is open.
  KRotorMeasurementContext measurement_context(int row);
  // Ends the run: "COMPLETE" when forced or some drive answered, else
  // "STOPPED_ERROR".
  void end_run(uint32_t reporting_count, int64_t total_us);
  void _send_data_wanted_packet(bool on) override;
  bool export_logs(const char* const* paths, const char* const* names, int count, uint32_t serial_number);

  // Fills the record's state, stage and remaining time and posts it.
  template <typename Record>
  bool post_record(int32_t type, Record& record, int64_t total_us) {
    record.state = static_cast<uint32_t>(state());
    record.stage = stage();
    record.remaining_us = remaining_us(total_us);
    return outputs_.post_gui_record(type, &record, sizeof record);
  }

  // Clears what follows the rows of a record: every overall flag and the
  // pass set, the run's figures and the state 0.
  template <typename Record>
  static void clear_run_figures(Record& record) {
    clear_krotor_overall(record.overall);
    record.start_us = 0;
    record.remaining_us = record.row_count = record.reporting_count = record.packet_total = 0;
    record.pass = 1;
    record.state = 0;
  }

  // Counts the rows for which answered(row) holds, sets the record's
  // reporting count to them and its row count to the highest of them, at
  // least the planter's; returns "%u of %u SRMs reporting".
  template <typename Record, typename Answered>
  std::string count_reporting_rows(Record& record, Answered answered) const {
    uint32_t reporting = 0;
    uint32_t highest = 0;
    for (int row = 0; row < kCsvRows; ++row) {
      if (!answered(row)) continue;
      ++reporting;
      highest = static_cast<uint32_t>(row) + 1;
    }
    record.reporting_count = reporting;
    record.row_count = std::min<uint32_t>(kCsvRows, std::max(highest, num_rows_));
    return std::to_string(reporting) + " of " + std::to_string(record.row_count) + " SRMs reporting";
  }

  // The drive's responses and the record's packet total after a packet.
  struct ResponseCounts {
    uint32_t responses;
    uint32_t packet_total;
  };

  // Counts an accepted packet of the drive: its responses, the record's
  // packet total and, for its first, the record's reporting count.
  template <typename Record>
  static ResponseCounts count_response(GuiKRotorDriveRecord& drive, Record& record) {
    if (drive.responses == 0) ++record.reporting_count;
    ++drive.responses;
    ++record.packet_total;
    return {drive.responses, record.packet_total};
  }
  // The test's log prefix while it traces, else null.
  const char* trace_prefix() const { return logging() ? name_ : nullptr; }

  const Timings timings_;

 private:
  void finish_stage() override;
  void enter_state(CheckState state) override;
  void _csv_period_write() override;
  void _planter_control_stop_test() override;
  const char* stage_name_of(uint32_t stage) const override { return stage_name(stage); }

  // Moves to stage and schedules its first period a second into it.
  void next_stage(uint32_t stage);
  int64_t stage_duration_us(uint32_t stage) const;
  // Traces the end of the stage left with the next period's time.
  void trace_finishing(uint32_t finished) const;
  void _csv_clear();
  bool _csv_write_header();
  void post_stop_event(const char* reason);

  // The speed of the pass's speed index (0, 1), or zero for index -1.
  virtual void _planter_control_start_or_continue_test(int speed_index) = 0;
  // At the end of a pass: true when the test begins another pass, which
  // starts at zero speed.
  virtual bool begin_next_pass() = 0;
  // At the end of the first stage of a pass: true when the pass opens the log.
  virtual bool first_pass() const = 0;
  virtual int expected_device() const = 0;
  // The devices the data requests ask for.
  virtual uint16_t data_device_mask() = 0;
  // Counts the packet of row; then each of its measurements is recorded.
  virtual ResponseCounts count_sample(int row) = 0;
  virtual void record_measurement(int row, const HighSpeedMeasurement& measurement) = 0;
  virtual void clear_gui_record() = 0;
  // The run's start, the waiting time and the test's own settings of a run.
  virtual void on_wait() = 0;
  virtual void on_run_start() = 0;
  virtual void on_complete() = 0;
  virtual void free_speed_arrays() = 0;
  // The stop event's code for the state and the text's settings.
  virtual int32_t stop_event_code(CheckState state) const = 0;
  virtual std::string stop_event_settings() const = 0;
  virtual const char* csv_path() const = 0;
  virtual std::string csv_title() const = 0;
  // The column titles before the rows'.
  virtual const char* csv_columns() const = 0;
  // The line's prefix cells before the value type.
  virtual std::string csv_prefix(double seconds) const = 0;
  virtual int csv_row_count() const = 0;

  const int32_t code_;
  uint32_t num_rows_ = 0;
  std::array<bool, kCsvRows> row_enabled_{};
  int speed_index_ = 0;
  KRotorCsvStats csv_stats_{};
  HealthCheckCsvLog csv_log_;
};
