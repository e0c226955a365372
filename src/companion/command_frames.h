// The companion gateway's handling of a frame that may carry one of the four
// commands: decoded whole into a command packet of the data processing
// thread and posted, or dropped. A frame that fails to decode is logged and
// never acted on, not even in part. 0xE0001001 is also the id of the HTTP
// response: a payload that carries a response's path (field 1, length
// delimited, which no VariableRateCommand holds) is a response and never
// reaches the command handler.
#pragma once

#include <cstdint>
#include <span>

namespace veltrin::companion {

enum class CommandFrame {
  kNotACommand,   // none of the four command ids
  kHttpResponse,  // a response under 0xE0001001: for the event factory
  kPosted,        // decoded and posted to the data processing thread
  kDropped,       // did not decode: logged, nothing posted
};

// Callable from any thread; never blocks.
CommandFrame post_companion_command(uint32_t id, std::span<const uint8_t> payload);

}  // namespace veltrin::companion
