// Test stand-in for the speed step's services: records each call by name
// (with its main argument where one tells the case apart) and answers with
// set values.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dataproc/location/area_result.h"
#include "dataproc/location/location_queue.h"
#include "dataproc/location/speed_step_services.h"

// Answers the speed step from public fields that a test sets beforehand and keeps what the step
// did for checking afterwards. Calls with an effect append one line to a shared list, so the list
// gives their order as well as their number. Plain reads, the pass count and a controller's
// reading, leave no line, and history records go to a list of their own. Assigning a fresh object
// clears both the answers and the recordings between cases.
class RecordingSpeedServices : public SpeedStepServices {
 public:
  std::vector<std::string> calls;
  std::vector<std::shared_ptr<veltrin::event::EventObject>> published;
  std::vector<LocationRecord> history;
  // Each send replaces the pair, so it shows the latest one; the number of sends is in calls.
  std::vector<int64_t> live_data_times;  // now, packet time of each send

  float speed = 5.0f;
  std::array<LiquidControllerReading, 2> controllers{};
  AreaResult area;
  uint32_t pass_count = 0;
  double sidedress_acres = 0.0;

  float gps_monitor_on_speed_data(const ThreadComm::DcSpeedDataPacket&) override {
    calls.push_back("gps_monitor");
    return speed;
  }
  // at() throws on an index other than 0 or 1, so a wrong controller number fails the test instead
  // of reading stray memory.
  LiquidControllerReading liquid_controller(int controller) override { return controllers.at(controller); }
  void liquid_controller_process_speed_data(int controller, const ThreadComm::DcSpeedDataPacket&) override {
    calls.push_back("liquid_controller " + std::to_string(controller));
  }
  void lintrel_orientation_set_speed(float value) override { calls.push_back("lintrel_speed " + text(value)); }
  void peak_tracker_speed_sample(float value, int64_t now_us) override {
    calls.push_back("peak_sample " + text(value) + " " + std::to_string(now_us));
  }
  void peak_tracker_add_distance(float distance_ft) override { calls.push_back("peak_distance " + text(distance_ft)); }
  void peak_tracker_population_step() override { calls.push_back("peak_population"); }
  void population_set_points_update(const LocationRecord& match, const LocationRecord& previous) override {
    calls.push_back("population_update " + std::to_string(match.key) + " " + std::to_string(previous.key));
  }
  void field_summary_step_area(const LocationRecord& match, AreaResult& out) override {
    calls.push_back("step_area " + std::to_string(match.key));
    // Overwrites the whole result, so nothing the caller had in it survives.
    out = area;
  }
  void counters_step(const LocationRecord&, const AreaResult&) override { calls.push_back("counters"); }
  uint32_t field_summary_pass_count() override { return pass_count; }
  double field_summary_sidedress_step(float distance_ft) override {
    calls.push_back("sidedress_area " + text(distance_ft));
    return sidedress_acres;
  }
  void counters_sidedress_step(float distance_ft) override {
    calls.push_back("sidedress_counters " + text(distance_ft));
  }
  void send_live_planting_data(int64_t now_us, int64_t packet_time_us) override {
    calls.push_back("live_data");
    live_data_times = {now_us, packet_time_us};
  }
  void non_switch_lift_detection() override { calls.push_back("lift_detection"); }
  void position_history_add(const LocationRecord& record) override { history.push_back(record); }
  void publish(std::shared_ptr<veltrin::event::EventObject> event) override {
    calls.push_back("publish");
    // Keeps the event alive after the step has let go of it, so tests can still read its message.
    published.push_back(std::move(event));
  }

 private:
  // Cuts to_string's six decimals to four characters: 44 becomes "44.0" and 5 becomes "5.00".
  // Values that differ further on, such as 5.001 and 5.004, look the same in the list.
  static std::string text(float value) { return std::to_string(value).substr(0, 4); }
};
