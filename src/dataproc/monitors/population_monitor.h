// The population monitor: the population set-point record the data
// processing thread reads, and the operations of it the thread calls. The
// set-point calculation itself is not built yet: the record stays as the
// seed reports and resets leave it.
#pragma once

#include <cstdint>

#include "dataproc/monitors/neighbour_inputs.h"
#include "dataproc/monitors/population_set_points.h"

class PopulationMonitor {
 public:
  PopulationSetPoints& record() { return record_; }
  const PopulationSetPoints& record() const { return record_; }
  int32_t row_counter_total() const { return row_counter_total_; }

  void process_incab_event(const ThreadComm::DcBodyHeader& /*packet*/) {}
  void step() {}
  // Clears every row's counter and their total.
  void clear_row_counter() {
    for (PopulationRowEntry& row : record_.rows) row.counter = 0;
    row_counter_total_ = 0;
  }

 private:
  PopulationSetPoints record_;
  int32_t row_counter_total_ = 0;
};
