#include "comm/link/tk_comm_ready.h"

#include <algorithm>
#include <array>

namespace Comm {

static_assert(std::tuple_size_v<TkInfoRecord> == std::tuple_size_v<TkReadyInfo>);
static_assert(std::tuple_size_v<ReadyRecord> == std::tuple_size_v<TkReadyRows>);

TkInfoRecord tk_info_record(const TkReadyInfo& info) {
  TkInfoRecord record{};
  std::copy_n(info.begin(), record.size(), record.begin());
  return record;
}

ReadyRecord tk_ready_record(const TkReadyRows& rows) {
  ReadyRecord record{};
  std::copy(rows.begin(), rows.end(), record.begin());
  return record;
}

void TkCommReady::tk_all_timeout() { ready_.tk_all_timeout(); }

void TkCommReady::tk_ready(const TkReadyInfo& info, const TkReadyRows& rows, bool reset, bool handed_over) {
  ready_.tk_ready(tk_info_record(info), tk_ready_record(rows), reset, handed_over);
}

}  // namespace Comm
