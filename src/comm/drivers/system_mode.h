// The system modes the module drivers act on.
#pragma once

namespace Comm {

// The test stand owns the row bus: the planter's row-module driver stands
// aside and the test stand's row-module driver runs.
inline constexpr int kTestStandSystemMode = 4;

}  // namespace Comm
