// The totals record the summary screens show: each figure is the field's
// total plus the running pass's.
#pragma once

#include "SummaryData.pb.h"
#include "packets/gui_live_records.h"

GuiSummaryFiguresRecord summary_totals(const veltrin::protobuf::SummaryData_PassData& field,
                                       const veltrin::protobuf::SummaryData_PassData& running);
