// The swath log "swath.csv" in the field's folder: one line per fix with
// the planter's position and, last row first, each row's plant and swath
// state and what the fix's command for the modules switches on. The data
// logging thread does the file work.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct PlanterLocationRecord;
namespace veltrin::config {
class PlanterConfig;
}
namespace ThreadComm {
class LoggingFile;
class comm_in_srm_motor_control;
class comm_in_sv_events;
}  // namespace ThreadComm

// create_swath_csv, d_mapping or d_detailed_log: the swath log is kept.
bool swath_log_options_on();

// The line's fourth bit string: none, the rows a motor-control command
// drives, or the swath outputs an SV command switches on.
struct SwathLogOutputs {
  enum class Source { kNone, kMotorControl, kSvOutputs };
  Source source = Source::kNone;
  int count = 0;  // rows or outputs, 0 to 54
  const ThreadComm::comm_in_srm_motor_control* motor_control = nullptr;
  const ThreadComm::comm_in_sv_events* sv = nullptr;  // null: every output "0"
};

// Electric drives with a motor-control command show its rows (num_rows);
// otherwise electric row clutches and three-output driveline disconnects
// show swath_outputs outputs of sv.
SwathLogOutputs swath_log_outputs(const veltrin::config::PlanterConfig& config, bool electric_drives, int swath_outputs,
                                  const ThreadComm::comm_in_srm_motor_control* motor_control,
                                  const ThreadComm::comm_in_sv_events* sv);

class SwathLog {
 public:
  SwathLog();
  ~SwathLog();
  SwathLog(const SwathLog&) = delete;
  SwathLog& operator=(const SwathLog&) = delete;

  // Closes the open file, then opens "./data/<uuid>/swath.csv" with flags
  // (DataLogFlags). A uuid that is not one plain folder name opens nothing
  // and writes a debug line.
  void open_for_field(std::string_view uuid, int32_t flags);
  void close();
  bool is_open() const { return file_ != nullptr; }

  // The fix's line: leading (or, when empty, the record's GPS time), the
  // planter's map point and heading, the bit strings, and ",trailing" when
  // trailing is given. Written with create_swath_csv, logged with d_mapping
  // or d_detailed_log; nothing while closed.
  void write_line(const PlanterLocationRecord& record, std::string_view leading, std::string_view trailing,
                  const SwathLogOutputs& outputs);

 private:
  [[gnu::format(printf, 2, 3)]] void append(const char* format, ...);
  void append_row_bits(const PlanterLocationRecord& record, int rows);
  void append_output_bits(const SwathLogOutputs& outputs);

  std::unique_ptr<ThreadComm::LoggingFile> file_;
  std::string line_;
};
