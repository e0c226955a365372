// The Tessik Connector driver's readiness reports handed to the link's
// readiness tracker, in the records of the tracker's packets.
#pragma once

#include "comm/drivers/tk_readiness.h"
#include "comm/link/comm_ready.h"

namespace Comm {

// The information record of the TK information packet: the report's 72
// bytes (status, hardware versions and every connector's 16 channel bytes).
TkInfoRecord tk_info_record(const TkReadyInfo& info);
// The ready record: the 54 row bytes as they are.
ReadyRecord tk_ready_record(const TkReadyRows& rows);

class TkCommReady final : public TkReadiness {
 public:
  // ready outlives this object.
  explicit TkCommReady(CommReady& ready) : ready_(ready) {}

  void tk_all_timeout() override;
  void tk_ready(const TkReadyInfo& info, const TkReadyRows& rows, bool reset, bool handed_over) override;

 private:
  CommReady& ready_;
};

}  // namespace Comm
