# Fails when a source or test of an area includes a header of an area listed
# after it, or when the README's list of areas differs from the build's.
# For each area in ORDERED_AREAS, the README lists its sub-folders in order
# ("`src/<area>/` sub-folders, lowest first (a, b, ...)"), and a file of one
# sub-folder fails when it includes a header of a sub-folder listed after it.
# Run as: cmake -DROOT=<source dir> "-DAREAS=<area;...>"
#         ["-DORDERED_AREAS=<area;...>"] -P check_layers.cmake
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

foreach(area IN LISTS ORDERED_AREAS)
  string(REGEX MATCH "`src/${area}/` sub-folders, lowest first \\(([^)]+)\\)" listed "${readme}")
  string(REGEX REPLACE "[ \n]+" "" folders "${CMAKE_MATCH_1}")
  string(REPLACE "," ";" folders "${folders}")
  file(GLOB present LIST_DIRECTORIES true RELATIVE ${ROOT}/src/${area} ${ROOT}/src/${area}/*)
  foreach(entry IN LISTS present)
    if(IS_DIRECTORY ${ROOT}/src/${area}/${entry})
      list(FIND folders ${entry} entry_rank)
      if(entry_rank LESS 0)
        string(APPEND violations "  src/${area}/${entry}/ is missing from the README's order of src/${area}/\n")
      endif()
    endif()
  endforeach()
  foreach(folder IN LISTS folders)
    list(FIND folders ${folder} folder_rank)
    file(GLOB_RECURSE files LIST_DIRECTORIES false
         ${ROOT}/src/${area}/${folder}/*.h ${ROOT}/src/${area}/${folder}/*.cpp
         ${ROOT}/tests/${area}/${folder}/*.h ${ROOT}/tests/${area}/${folder}/*.cpp)
    foreach(file IN LISTS files)
      file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"${area}/[a-z_0-9]+/")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[^\"]*\"${area}/([a-z_0-9]+)/.*$" "\\1" used "${line}")
        list(FIND folders ${used} used_rank)
        if(used_rank GREATER folder_rank)
          file(RELATIVE_PATH shown ${ROOT} ${file})
          string(APPEND violations "  ${shown} (${area}/${folder}) includes ${area}/${used}: ${line}\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Each area, and each sub-folder of an ordered area, may use only those listed before it:\n${violations}")
endif()
message(STATUS "Layer order holds for ${area_count} areas")
