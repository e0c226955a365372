// The display-sharing rule of the DC packets posted to the data processing
// thread: a viewer drops its own, a sharer queues a copy of each shared one.
#pragma once

#include "thread_comm/data_comm_sharing.h"

ThreadComm::DataCommSharing& display_sharing_data_comm();
