// The totals record the summary screens show: each figure is the field's
// total plus the running pass's.
#pragma once

#include "SummaryData.pb.h"
#include "packets/gui_live_records.h"

// One record kept from post to post and rewritten in place; its bytes are
// those of a record filled afresh (zero beyond the listed entries). The
// running pass's entries keep their names, and only gain entries, until
// entries_replaced() says otherwise: names are copied once per entry.
class SummaryTotals {
 public:
  const GuiSummaryFiguresRecord& update(const veltrin::protobuf::SummaryData_PassData& field,
                                        const veltrin::protobuf::SummaryData_PassData& running);
  void entries_replaced() {
    named_hybrids_ = 0;
    named_products_ = 0;
  }

 private:
  GuiSummaryFiguresRecord record_{};
  int hybrids_ = 0;  // entries the record lists
  int products_ = 0;
  int named_hybrids_ = 0;  // listed entries whose names are written
  int named_products_ = 0;
};
