// The input of a GPS unit in simulation mode: a text file of NMEA lines
// replayed at the simulated GPS rate, or a binary capture delivered by a
// simulation source. The main unit's reader tells the data processing
// thread of the run's start and end as DC packets; the logging units'
// readers play the same text files silently, and without a source they
// have no binary capture to play.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "comm/gps/gps_output.h"
#include "comm/sources/data_source.h"

namespace Comm {

struct GpsSimPath {
  std::string path;  // empty: the name was refused, or none was given
  bool binary = false;
};

// The file a simulation name stands for: "./simdata/sim_<name>.dat" when it
// exists (binary), else "./simdata/sim_<name>_gps.txt"; a name holding
// "/testdata/" is itself the path, binary when it ends in ".dat" in any
// case, but only while it is relative, has no ".." and stays in the working
// folder. Other names must be plain file names.
GpsSimPath gps_sim_path(const std::string& name);

// Lines of at most this many characters are read whole; longer ones in pieces.
inline constexpr std::size_t kGpsSimMaxLine = 127;

class GpsSimFile {
 public:
  GpsSimFile(GpsOutput& output, bool announces_run) : output_(output), announces_run_(announces_run) {}

  // Chooses the file of name (refusals are logged) and restarts the input;
  // returns whether name is exactly "data".
  bool set_path(const std::string& name);
  // The file is read again from its start at the next read.
  void request_reopen();
  // The source of binary captures; it outlives this reader.
  void set_source(DataSource* source) { source_ = source; }
  // The chosen file; empty when none.
  const std::string& path() const { return file_.path; }

  // The bytes due at now: a text line once per period of rate Hz (RMC
  // lines, or GGA lines far from the last RMC at last_rmc_time, set the
  // pace; other lines follow at once; a rate of 0 or less, or of 1000 and
  // more, reads every time), or what the source delivers. 0 when
  // nothing is due or a binary capture has no source; -1 at the end of the
  // data (announced once) or when the file cannot be opened.
  int read_sim(std::span<uint8_t> buffer, int64_t now, double rate, int64_t last_rmc_time);

 private:
  int read_text(std::span<uint8_t> buffer, int64_t now, double rate, int64_t last_rmc_time);
  bool open_text(int64_t now);
  int end_of_data(int64_t now);

  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  void announce(int32_t type, int64_t now, std::span<const uint8_t> payload);

  GpsOutput& output_;
  bool announces_run_;
  GpsSimPath file_;
  bool named_data_ = false;
  bool reopen_ = false;
  std::unique_ptr<std::FILE, FileCloser> text_;
  int open_failures_ = 0;
  int64_t last_read_ = 0;
  bool end_reached_ = false;
  DataSource* source_ = nullptr;
};

}  // namespace Comm
