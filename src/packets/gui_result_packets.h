// GUI data packets that hand something over to the GUI: the field summary,
// the results of background jobs, the transfer state, and the plain values
// of notices. Release with release_gui_packet (gui_config_packets.h), which
// destroys what the GUI has not taken.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "packets/field_transfer_types.h"
#include "packets/gui_packets.h"

namespace veltrin::protobuf {
class SummaryData;
}  // namespace veltrin::protobuf

// One int32 after the type: GUI_DATA_IN_SUMMARY_EVENT (the event),
// _PLANTING_OUTSIDE_MAP (feet outside the swath map), _SWATH_EXPORT_DONE and
// _SWATH_IMPORT_DONE (1 on success) and _CXULTRA_LOG_DELETE (test number).
struct GuiValuePacket {
  int32_t type;
  int32_t value;
};

// GUI_DATA_IN_LIGHT_LEVEL.
struct GuiLightLevelPacket {
  int32_t type;
  float level;
};

// GUI_DATA_IN_SUMMARY_DATA: the field summary, whose ownership passes to
// the GUI; null means none. Destroyed where the message is complete
// (release_gui_packet).
struct GuiSummaryDataPacket {
  int32_t type;
  std::unique_ptr<veltrin::protobuf::SummaryData> summary;
};

// The result of a background job that a screen collects later; each job's
// result derives from it.
class GuiResult {
 public:
  virtual ~GuiResult() = default;
};

// GUI_DATA_IN_SOIL_SURVEY_RESULT, _NEW_FIELD_RESULT and _MULTI_PART_RESULT:
// the result passes to the GUI; null queues nothing.
struct GuiResultPacket {
  int32_t type;
  std::unique_ptr<GuiResult> result;
};

// The state of the running field-map transfer.
struct FieldMapTransferState {
  std::string error;                 // the last failure, as the operator reads it
  std::string backup_status;         // the backup or restore status sentence
  std::vector<FieldYearList> years;  // the transferable data, by crop year
  int32_t state = 0;
  int32_t operation = 0;        // the command of the running job
  int32_t mode = 1;             // 1 to the USB drive, 2 network upload
  int32_t progress = -1;        // upload percent
  int64_t listTime = 0;         // wall clock (us) of the last list or status change
  int64_t backupCheckTime = 0;  // seconds
  uint32_t backupListings = 0;  // listings of backupSets so far
  std::vector<BackupSetInfo> backupSets;
};

// GUI_DATA_IN_TRANSFER_STATE.
struct GuiTransferStatePacket {
  int32_t type;
  FieldMapTransferState state;
};
