# cmake -DSOURCE_DIR=<project> -DSTAMP=<file> -P check_includes.cmake
# Fails when an #include in the program, its tests, tools or benchmarks climbs out of its folder
# ("../") or names an absolute path: either would reach another layer's headers around the
# include roots that keep the layers apart (see layers.cmake). Touches STAMP when all pass.
set(files)
foreach(folder src tests tools bench)
  file(GLOB_RECURSE found "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  list(APPEND files ${found})
endforeach()
set(offenders)
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*\\.\\.[/\\\\]|[/\\\\]|[A-Za-z]:)")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    list(APPEND offenders "  ${file}: ${line}")
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n" text)
  message(FATAL_ERROR "An include may not climb out of its folder or name an absolute path; "
                      "include another layer's header as \"<layer>/<file>.h\" from a target "
                      "that links that layer:\n${text}")
endif()
file(TOUCH "${STAMP}")
