# Fails when a source or test of an area includes a header of an area listed
# after it, or when the README's list of areas differs from the build's.
# Run as: cmake -DROOT=<source dir> "-DAREAS=<area;...>" -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)

set(violations "")
list(LENGTH AREAS area_count)
foreach(area IN LISTS AREAS)
  list(FIND AREAS ${area} area_rank)
  file(GLOB_RECURSE files LIST_DIRECTORIES false
       ${ROOT}/src/${area}/*.h ${ROOT}/src/${area}/*.cpp ${ROOT}/tests/${area}/*.h ${ROOT}/tests/${area}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_0-9]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([a-z_0-9]+)/.*$" "\\1" used "${line}")
      list(FIND AREAS ${used} used_rank)
      if(used_rank GREATER area_rank)
        file(RELATIVE_PATH shown ${ROOT} ${file})
        string(APPEND violations "  ${shown} (${area}) includes ${used}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

file(READ ${ROOT}/README.md readme)
string(REGEX MATCH "one library per area \\(([^)]+)\\)" listed "${readme}")
string(REGEX REPLACE "[ \n]+" "" readme_areas "${CMAKE_MATCH_1}")
string(REPLACE "," ";" readme_areas "${readme_areas}")
if(NOT readme_areas STREQUAL AREAS)
  string(APPEND violations "  README lists the areas as '${readme_areas}', the build as '${AREAS}'\n")
endif()

if(violations)
  message(FATAL_ERROR "Each area may use only the areas listed before it:\n${violations}")
endif()
message(STATUS "Layer order holds for ${area_count} areas")
