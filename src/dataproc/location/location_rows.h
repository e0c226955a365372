// The number of rows that the location records of both threads hold.
#pragma once

inline constexpr int kLocationRows = 54;
