// The nearby-field question: after half a mile without seeds the thread
// looks for a known field whose entrance lies within 200 ft and asks
// whether to switch to it. The search runs on the data processing thread,
// the answer on the GUI thread; their shared state is kept under
// nearby_field_mutex. The object must outlive every popup it posts (the
// GUI's main loop ends before the worker threads stop). There is one per
// process: it starts the process-wide prompt state at 0.
//
// Arming: disarmed -> armed after 2,640 ft without seeds (system mode 0).
// Prompt state: 0 nothing pending -> 1 a question is shown -> 2 switched
// (or back to 0 when declined, failed or not allowed); state 2, or planting
// again, resets the distance and disarms at the next call. While a boundary
// is recorded the state is 3 (held) and no search runs.
#pragma once

#include <cstdint>
#include <string>

class FieldPromptServices;
class StatusOutputs;

class NearbyFieldPrompt {
 public:
  NearbyFieldPrompt(FieldPromptServices& services, StatusOutputs& outputs);

  // The five-second task. distance_without_seeds (feet, null: nothing to
  // do) is reset when the prompt disarms.
  void prompt(float* distance_without_seeds, int64_t now_us);

  // The answer to the question (data processing thread, from the
  // PROC_CMD_ANSWER_NEARBY_FIELD the question's callback posts): button 1 is "Yes".
  void switch_to_nearby_field(int32_t button);

 private:
  struct Candidate {
    std::string uuid;
    std::string name;
    std::string number;
  };

  // Under nearby_field_mutex.
  void search(int64_t now_us);
  void offer(const Candidate& candidate, float squared_distance_ft2);

  FieldPromptServices& services_;
  StatusOutputs& outputs_;
  int32_t armed_ = 0;
  int64_t last_search_us_ = 0;
  Candidate candidate_;
};
