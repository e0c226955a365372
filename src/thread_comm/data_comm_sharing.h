// What the display-sharing link asks of every DC packet posted to the data
// processing thread. The link lives in a higher area and installs itself at
// start-up; without it every packet is simply posted.
#pragma once

#include <cstddef>

namespace ThreadComm {

class DataCommSharing {
 public:
  virtual ~DataCommSharing() = default;
  // This display shows another's data: its own DC packets are dropped.
  virtual bool viewing() = 0;
  // Called for every packet that is posted; copies what the link shares.
  virtual void share(const void* record, std::size_t size) = 0;
};

// Installs the link (null: none). Any thread may post while it is installed.
void set_data_comm_sharing(DataCommSharing* sharing);

}  // namespace ThreadComm
