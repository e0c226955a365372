// The program's version text.
#pragma once

inline constexpr char kOrvVersion[] = "2017.1.3";
