// One download of the software update over the network, which the caller
// has taken for exclusive use.
#pragma once

#include <string>

#include "dataproc/software_update/update_network.h"

// Starts the download of address into destination, then reads its state
// once a second while it is waiting (2) or downloading (4), copying each
// reading's progress into the update state; a cancel ends the waiting.
// True when the download ended in its success state (6); otherwise false
// with the operator's message in *message.
bool download_update_file(UpdateNetwork& network, const std::string& address, const char* destination,
                          std::string* message);
