/*
 * Prints one timestamped debug line per read and changes no state.
 */
#include "dataproc/monitors/field_map_index.h"

#include "debuglog/debug_log.h"
#include "platform/clock.h"

void FieldMapIndex::read() { debug_printf(DLOG_TS "Parsing field map data...\n", get_current_time_us()); }
