// Test helper: FieldPromptServices that answers the figures, speed record,
// fields and acres the test sets and records every request as one line.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "packets/gps_status_block.h"
#include "dataproc/system_status/field_prompts/field_prompt_services.h"

class RecordingFieldPromptServices : public FieldPromptServices {
 public:
  DownForceFigures figures;
  gps_status speed;
  veltrin::protobuf::ClientFarmFieldConfig fields;
  double acres = 0.0;
  bool acquiring = false;
  int select_result = 1;

  DownForceFigures down_force_figures() override { return figures; }
  void field_summary_end_of_pass() override { add("end of pass"); }
  void down_force_auto_zero() override { add("auto zero"); }
  bool snapshot_acquiring() override { return acquiring; }
  gps_status speed_record() override { return speed; }
  double unarchived_acres() override { return acres; }
  veltrin::protobuf::ClientFarmFieldConfig nearby_fields() override {
    add("nearby fields");
    return fields;
  }
  void clear_declined_fields() override { add("clear declined"); }
  void decline_field(const std::string& uuid) override { add("decline " + uuid); }
  int select_field_by_uuid(const std::string& uuid) override {
    add("select " + uuid);
    return select_result;
  }

  // The lines recorded so far, emptied.
  std::vector<std::string> take_calls() {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> taken;
    taken.swap(calls_);
    return taken;
  }

 private:
  // Popup answers run on another thread in some tests.
  void add(std::string line) {
    const std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(std::move(line));
  }

  std::mutex mutex_;
  std::vector<std::string> calls_;
};
