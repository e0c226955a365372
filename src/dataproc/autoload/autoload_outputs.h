// Where the meter auto-load's results go: commands to the data
// communication thread, its state to the data processing thread, a stop to
// the planter control thread's own inbox and the alert tone. The posting
// outputs send each to its inbox; tests record them instead.
#pragma once

#include <cstdint>

struct AutoloadModePacket;

class AutoloadOutputs {
 public:
  virtual ~AutoloadOutputs() = default;
  // The row modules' auto-load mode (1 while a load runs) and load speed.
  virtual void set_autoload_mode(int32_t mode, float speed_mph) = 0;
  // A command to the row module driver.
  virtual void srm_command(int32_t command) = 0;
  // The Lintrel modules' quick start, 1 on and 0 off.
  virtual void quick_start(int32_t on) = 0;
  virtual void autoload_state(const AutoloadModePacket& packet) = 0;
  // Asks the planter control thread to stop the calibration or test.
  virtual void stop_calibration(int32_t cal_id) = 0;
  virtual void play_alert() = 0;
};

class PostingAutoloadOutputs final : public AutoloadOutputs {
 public:
  void set_autoload_mode(int32_t mode, float speed_mph) override;
  void srm_command(int32_t command) override;
  void quick_start(int32_t on) override;
  void autoload_state(const AutoloadModePacket& packet) override;
  void stop_calibration(int32_t cal_id) override;
  void play_alert() override;
};

// The process's posting outputs.
AutoloadOutputs& posting_autoload_outputs();
