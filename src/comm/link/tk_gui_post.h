// The Tessik Connector driver's GUI packets, posted to the GUI inbox.
#pragma once

#include "comm/drivers/tk_gui_sink.h"

namespace Comm {

class TkGuiPost final : public TkGuiSink {
 public:
  // GUI_DATA_IN_TK_NEW_SEED.
  void new_seed(const TkGuiNewSeed& packet) override;
  // GUI_DATA_IN_TK_ROW_STATUS: per row the planting bit and status bits in one byte.
  void row_status(const TkGuiRowStatus& packet) override;
};

}  // namespace Comm
