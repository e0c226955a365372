// The text of prescription and Benchmark Strip system events:
// "id;name;uuid;first;second", the name after its last '/', the two
// coordinates with 9 significant digits.
#pragma once

#include <string>

#include "config/field_data/gps_position.h"

std::string prescription_event_text(const std::string& prescription_id, const std::string& prescription_name,
                                    const std::string& field_uuid, const GpsMonitorPosition& position);
