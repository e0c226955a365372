// What the Tessik Connector driver makes of its connectors' seed and
// row-unit answers: it assembles the cycle's row-calculation, row-unit,
// new-seed, row-status, singulation, voltage and peak-spacing packets over
// all connectors, publishes the row data events and feeds the planter
// control thread and the GUI. Owned by the driver; all on the data
// communication thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "comm/datasets/row_unit_data_message.h"
#include "comm/drivers/connector_seed_messages.h"
#include "comm/drivers/tessik_conn_types.h"
#include "comm/drivers/tk_gui_sink.h"
#include "comm/drivers/tk_records.h"
#include "comm/drivers/tk_row_map.h"
#include "comm/link/comm_modes.h"
#include "packets/dc_row_calc_packet.h"
#include "packets/dc_row_unit_packet.h"
#include "packets/dc_tk_packets.h"
#include "platform/clock_source.h"

namespace Comm {

class DcPoster;

// The calculation answers, by what they carry.
enum class TkCalcAnswer {
  Records,  // all 16 calculation records (row bus)
  Part1,    // records of channels 0 to 7 (gateway)
  Part2,    // records of channels 8 to 15 (gateway)
  Data2,
  Data2b,
  Rum,
  Done,  // the connector's cycle is complete (gateway)
};

// The kind of a row-bus command's answer or a gateway message; empty for
// the others.
std::optional<TkCalcAnswer> tk_calc_answer_of_command(int command);
std::optional<TkCalcAnswer> tk_calc_answer_of_message(int message);

class TkSeedData {
 public:
  struct Services {
    ClockSource& clock;
    DcPoster& poster;
    TkGuiSink* gui = nullptr;
    // The GPS time reference: the cycle's average seed time and time stamp.
    std::function<void(unsigned average_time, int64_t time_us)> set_time_reference{};
    // The row modules rather than the connectors deliver the row-unit data.
    std::function<bool()> row_module_source{};
    // The planter has electric drives.
    std::function<bool()> electric_drives{};
    // A ready packet was posted since the last reset.
    std::function<bool()> ready_sent{};
    // The simulated row table of the demo.
    std::function<std::span<const int32_t>()> demo_rows{};
  };
  // What the data handlers read of the driver.
  struct DriverView {
    const std::array<std::unique_ptr<TkConnector>, kTkConnectors>& connectors;
    const TkRowMap& map;
    const CommModes& modes;
    const int& mode;
    // Per planter row the down-force calibration and load-sensor flags.
    const std::array<RowLoadConfig, kTkMapRows>& load_configs;
    // Cleared: the demo shows no new seeds at all.
    const bool& seed_demo;
    // Bit 7 set: every entry of the simulated row table is off.
    const uint8_t& virtual_incab_status;
  };

  TkSeedData(Services services, DriverView driver);
  ~TkSeedData();
  TkSeedData(const TkSeedData&) = delete;
  TkSeedData& operator=(const TkSeedData&) = delete;

  void calc_data(const TkConnector& connector, TkCalcAnswer kind, std::span<const uint8_t> data);
  // A new-seed answer of at least 19 bytes.
  void new_seed(const TkConnector& connector, std::span<const uint8_t> answer);
  // A gateway row-status answer of at least 20 bytes; half 0 for channels
  // 0 to 7, 1 for 8 to 15.
  void row_status(const TkConnector& connector, int half, std::span<const uint8_t> answer);
  // voltage: absent in the row-status answers.
  void voltage(const TkConnector& connector, std::optional<uint8_t> voltage_x10, uint8_t aux_type, uint8_t aux_value);
  // Auxiliary types 6 to 8: the connector's first to third hex shaft.
  void peak_spacing(const TkConnector& connector, uint8_t aux_type, uint8_t value);

  // Drops every open packet and mark, as after a reset of all.
  void clear();

 private:
  enum class NewSeedSource { CalcData, NewSeedAnswers };

  struct PeakSlot {
    bool held = false;
    int shaft = -1;
    uint8_t value = 0;
  };

  // tessik_conn_data.cpp
  bool events_wanted() const;
  bool row_module_source() const { return services_.row_module_source && services_.row_module_source(); }
  int row_of(const TkConnector& connector, int channel) const;
  bool all_present_marked(const std::array<bool, kTkConnectors>& marks) const;
  void open_cycle(const TkConnector& connector);
  void calc_records(const TkConnector& connector, TkCalcAnswer kind, std::span<const uint8_t> data);
  void calc_data2(const TkConnector& connector, TkCalcAnswer kind, std::span<const uint8_t> data);
  void rum_records(const TkConnector& connector, std::span<const uint8_t> data);
  void post_cycle();
  void post_voltages(int64_t now);
  bool demo_switch_off() const { return (driver_.virtual_incab_status & 0x80u) != 0; }

  // tessik_conn_new_seed.cpp
  float seconds_since(std::array<std::optional<int64_t>, kTkConnectors>& previous, const TkConnector& connector);
  void finish_new_seeds(const TkConnector& connector);
  void post_new_seed_summary(const ThreadComm::DcTkNewSeedPacket& p, const TkNewSeedSummary& summary);
  void finish_row_status();

  Services services_;
  DriverView driver_;
  NewSeedSource new_seed_source_ = NewSeedSource::NewSeedAnswers;

  // The cycle's calculation and row-unit packets while open.
  std::optional<ThreadComm::DcRowCalcPacket> calc_;
  ThreadComm::DcTkRowCalcTimes calc_times_{};
  std::optional<ThreadComm::DcRowUnitPacket> rum_;
  int answers_ = 0;
  std::unique_ptr<ConnectorSeedMessages> seed_messages_ = std::make_unique<ConnectorSeedMessages>();
  std::array<std::array<uint8_t, kTkChannels>, kTkConnectors> accumulated_{};
  std::array<std::optional<uint8_t>, kTkConnectors> pending_voltage_{};
  std::array<std::optional<uint8_t>, kTkConnectors> pending_current_{};

  std::optional<ThreadComm::DcTkNewSeedPacket> new_seed_;
  std::array<std::optional<int64_t>, kTkConnectors> previous_new_seed_us_{};
  std::array<bool, kTkConnectors> new_seed_marks_{};

  std::optional<ThreadComm::DcTkRowStatusPacket> row_status_;
  std::array<std::optional<int64_t>, kTkConnectors> previous_row_status_us_{};
  std::array<bool, kTkConnectors> row_status_marks_{};
  std::optional<ThreadComm::DcTkSingulationPacket> singulation_;
  std::array<std::array<bool, 2>, kTkConnectors> singulation_marks_{};

  std::optional<ThreadComm::DcTkVoltagePacket> voltages_;
  std::array<bool, kTkConnectors> voltage_new_{};
  std::array<bool, kTkConnectors> current_new_{};
  int64_t voltages_posted_us_ = 0;

  std::array<std::array<PeakSlot, kTkShaftPlaces>, kTkConnectors> peaks_{};
  std::optional<ThreadComm::DcTkPeakNominalSpacingPacket> peak_packet_;
  int64_t peak_posted_us_ = 0;
};

}  // namespace Comm
