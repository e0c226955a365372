// What the software update asks of the network: whether it can be reached,
// taking it for exclusive use, a download and its status, stopping it, and
// the wait between two readings of the status. The process's network thread
// serves it unless another is installed (tests install a scripted one).
#pragma once

#include <string>

#include "network/network_machine.h"

class UpdateNetwork {
 public:
  virtual ~UpdateNetwork() = default;
  virtual bool available() = 0;
  virtual bool lock(int lock) = 0;
  virtual bool start_download(const std::string& source, const std::string& destination) = 0;
  virtual NetworkStatus status() = 0;
  virtual void abort() = 0;
  // Returns once the period between two readings of the status (1 s) is over.
  virtual void wait_poll_period() = 0;
};

// Null puts the process's network back.
void set_update_network(UpdateNetwork* network);
UpdateNetwork& update_network();
