// The Nimbrel module's valve rates as last reported, kept under their own
// mutex for the configuration writer of another thread; the program
// installs nimbrel_rates as the writer's source.
#pragma once

#include "config_manager/down_force_rates.h"

void store_nimbrel_rates(const ThreadComm::DownForceRates& rates);
ThreadComm::DownForceRates nimbrel_rates();
