// Whether the thread builds its processed-data messages: the field map's
// format asks for them, or an option does (the protobuf field map, the
// companion's data).
#pragma once

bool processed_data_wanted(bool processed_format);
