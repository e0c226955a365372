// The detail text of a field's prescription and Benchmark Strip events:
// the field's prescription id, prescription name and uuid with a position,
// as prescription_event_text writes them.
#pragma once

#include <string>

namespace veltrin::protobuf {
class FieldConfig;
}

std::string field_event_text(const veltrin::protobuf::FieldConfig& field, double latitude, double longitude);
