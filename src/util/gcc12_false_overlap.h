// GCC 12 reports overlaps that cannot happen in some inlined std::string
// copies and inserts at -O2 and above (-Wrestrict; GCC bug 105651). Code
// between ORV_GCC12_FALSE_OVERLAP_BEGIN and ORV_GCC12_FALSE_OVERLAP_END,
// put around the function where it does, compiles without that warning
// with GCC 12 alone.
#pragma once

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#define ORV_GCC12_FALSE_OVERLAP_BEGIN _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define ORV_GCC12_FALSE_OVERLAP_END _Pragma("GCC diagnostic pop")
#else
#define ORV_GCC12_FALSE_OVERLAP_BEGIN
#define ORV_GCC12_FALSE_OVERLAP_END
#endif
