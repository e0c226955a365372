// The self-test of the data-logging file client: two lines written to
// "test.log" through the data logging thread, read back and compared.
// Nothing in the program calls it.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace ThreadComm {

// The pause between two looks at the file.
inline constexpr std::chrono::milliseconds kTestLoggingPause{500};

// Needs the data logging thread running. Prints what it does to standard
// output; 0 when the file holds the two lines, else 1 after reporting the
// failed check on standard error. It reads the file once it holds as many
// bytes as were written, calling pause before each new look, at most 20
// times.
int test_logging(const std::function<void()>& pause = [] { std::this_thread::sleep_for(kTestLoggingPause); });

}  // namespace ThreadComm
