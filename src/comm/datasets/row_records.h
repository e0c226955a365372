// The module message records that more than one row data set stores. Each
// is the first bytes of the module's message; bits 0-5 of byte 0 hold the
// module's sequence number.
#pragma once

#include "comm/datasets/data_set.h"

namespace Comm {

// "PGN_SRM_SeedData": seed counts, motor and planting bits, population.
struct SRM_SeedData : FixedRecord<8> {};
// "PGN_SRM_DU_kRotorStatus": drive group, drive state and motor speeds.
struct SRM_DU_kRotorStatus : FixedRecord<6> {};
// "PGN_SRM_KvMonitor2": the row's second down-force monitor message.
struct SRM_KvMonitor2 : FixedRecord<5> {};
// "PGN_SRM_Status": the module's general status.
struct SRM_Status : FixedRecord<8> {};
// "PGN_SRM_AuxStatus": one auxiliary sensor's type and value.
struct SRM_AuxStatusSensor : FixedRecord<4> {};

}  // namespace Comm
