// The consecutive Down releases that open a hidden service page: the
// service chain of the advanced configuration screen and the gyro cell of
// the health-checks hub.
#pragma once

namespace Gui {

inline constexpr int kServiceChainDownReleases = 5;

}  // namespace Gui
