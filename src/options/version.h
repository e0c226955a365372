// The program's version text.
#pragma once

inline constexpr char kOrvVersion[] = "2017.1.3";
// The day the version was built.
inline constexpr char kOrvBuildDate[] = "Mar 16 2017";
