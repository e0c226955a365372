// The process-wide SRM peripheral table under its own mutex: read from and
// written to the configuration text, sent to the GUI and to the row-module
// driver, and replaced (and saved) when the daisy chain has been found.
#pragma once

#include <cstdio>
#include <string_view>

#include "config/modules/srm_periph_table.h"

namespace ThreadComm {

// Reads one line of "[SRM Peripherals]"; *section_seen is the load's flag
// (config/modules/srm_periph_table.h: read_srm_periph_line).
void srm_periph_read_line(std::string_view line, bool* section_seen);

// Writes the section of the table.
void srm_periph_write_section(std::FILE* file);

// Sends the table: a GUI data packet, then the row-module driver's
// peripheral-table command.
void srm_periph_send();

// Stores and sends the table, then asks the manager for a save without
// waiting for it (the daisy-chain discovery calls this on the thread that
// talks to the modules); false when no manager took the save. The table
// stays stored and sent when the save fails; the manager reports the failure.
bool srm_periph_set_table(const veltrin::config::SrmPeripheralTable& table);

// A copy of the table.
veltrin::config::SrmPeripheralTable srm_periph_table();

}  // namespace ThreadComm
