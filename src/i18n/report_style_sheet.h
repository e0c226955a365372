// The style sheet of the program's HTML reports, the one the catalogue's
// HTML dump is given.
#pragma once

#include <string_view>

inline constexpr std::string_view kReportStyleSheet =
    "body {    background-color: black;    color: silver;}table {width: 80%;}th {background-color: orange;color: "
    "black;}hr { color: red;width: 80%; size: 5px; }a:link{color: gold;}a:visited{color: grey;}"
    "a:hover{color:blue;}.copyleft{    font-size: 12px;     text-align: center;}";
