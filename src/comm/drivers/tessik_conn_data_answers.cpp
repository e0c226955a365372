// Where the driver's answer dispatch hands the connectors' seed data over:
// the row bus's new-seed bucket and the gateway's seed data packets, with
// their length checks.
#include "comm/drivers/tessik_conn.h"
#include "comm/drivers/tk_records.h"
#include "comm/periph/tk_messages.h"
#include "debuglog/debug_log.h"

namespace Comm {

namespace {

constexpr std::size_t kTkGatewayRumMinimum = 32;

}  // namespace

// Decodes only to reach the voltage and the auxiliary pair; the new-seed handler gets the raw
// answer. An answer that does not decode is dropped before any of the three handlers sees it.
void TessikConn::new_seed_answer(TkConnector& connector, std::span<const uint8_t> answer) {
  const auto decoded = decode_tk_new_seed(answer);
  if (!decoded) return;
  data_.new_seed(connector, answer);
  data_.voltage(connector, decoded->voltage_x10, decoded->aux_type, decoded->aux_value);
  data_.peak_spacing(connector, decoded->aux_type, decoded->aux_value);
}

// True means the message was one of the seed data kinds, even when it was too short or the
// connector was not running and nothing was handed on. False leaves the message to the caller.
bool TessikConn::gateway_seed_data(TkConnector& connector, int message, std::span<const uint8_t> data) {
  switch (message) {
    case INCAB_PGN_485_TK_SEND_RUM_DATA:
      if (data.size() < kTkGatewayRumMinimum) {
        debug_printf(DLOG_TS "tessik_conn: did not receive enough data in INCAB_PGN_485_TK_SEND_RUM_DATA packet\n",
                     log_time());
        return true;
      }
      data_.calc_data(connector, TkCalcAnswer::Rum, data);
      return true;
    case INCAB_PGN_485_TK_GET_NEW_SEED:
      // Stamped before the length and state checks, so a short answer, or one outside the running
      // states, still moves the time.
      connector.last_new_seed_us = now_us();
      if (data.size() < kTkNewSeedAnswerSize) {
        debug_printf(DLOG_TS "tessik_conn: did not receive enough data in INCAB_PGN_485_TK_GET_NEW_SEED packet\n",
                     log_time());
      } else if (tk_state_running(connector.state)) {
        new_seed_answer(connector, data);
      }
      return true;
    case INCAB_PGN_485_TK_GET_NEW_SEED_2:
    case INCAB_PGN_485_TK_GET_NEW_SEED_3: {
      connector.last_new_seed_us = now_us();
      const auto status = decode_tk_row_status(data);
      if (!status) {
        debug_printf(DLOG_TS "tessik_conn: did not receive enough data in INCAB_PGN_485_TK_GET_NEW_SEED_2 packet\n",
                     log_time());
      } else if (tk_state_running(connector.state)) {
        data_.row_status(connector, message == INCAB_PGN_485_TK_GET_NEW_SEED_2 ? 0 : 1, data);
        data_.voltage(connector, std::nullopt, status->aux_type, status->aux_value);
        // The same auxiliary pair goes to both handlers, because its type can name a hex shaft (6
        // to 8) for the peak spacing.
        data_.peak_spacing(connector, status->aux_type, status->aux_value);
      }
      return true;
    }
    default: break;
  }
  // What the cases above did not take may still be a calculation answer; its kind tells calc_data
  // how to read the bytes.
  const auto kind = tk_calc_answer_of_message(message);
  if (!kind) return false;
  data_.calc_data(connector, *kind, data);
  return true;
}

}  // namespace Comm
