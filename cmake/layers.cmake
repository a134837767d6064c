# The program's layers, one static library each: tovanel_<layer> holds src/<layer>. Dependencies
# run one way (app -> pageturn, hotkeys, links, settings -> engine, base), and the build keeps
# them so:
#  - A layer's headers are reachable only as "<layer>/<file>.h" through an include root of its
#    own, <build>/layers/<layer>, whose one entry is a link named <layer> to src/<layer>. A target
#    gets that root only by linking the layer, so including a header of a layer it does not link
#    fails to build: "app/controls.h: No such file or directory".
#  - No include may climb out of its folder ("../") or name an absolute path, which would get
#    around those roots: tovanel_include_check refuses them before any layer is compiled.
# Files ending in _win.cpp (Win32 adapters and user interface) are built in the Windows build
# only, files ending in _posix.cpp (their native stand-ins) in the native build only.

set(tovanel_layer_root ${PROJECT_BINARY_DIR}/layers)

file(GLOB_RECURSE tovanel_checked_sources CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp
     ${PROJECT_SOURCE_DIR}/tests/*.h ${PROJECT_SOURCE_DIR}/tests/*.cpp
     ${PROJECT_SOURCE_DIR}/tools/*.h ${PROJECT_SOURCE_DIR}/tools/*.cpp
     ${PROJECT_SOURCE_DIR}/bench/*.h ${PROJECT_SOURCE_DIR}/bench/*.cpp)
set(tovanel_include_stamp ${PROJECT_BINARY_DIR}/include_check.stamp)
add_custom_command(
  OUTPUT ${tovanel_include_stamp}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DSTAMP=${tovanel_include_stamp}
          -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
  DEPENDS ${tovanel_checked_sources} ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
  COMMENT "Checking that no include climbs out of its folder"
  VERBATIM)
add_custom_target(tovanel_include_check DEPENDS ${tovanel_include_stamp})

# tovanel_layer(<layer> [USES <layer>...]): the library of src/<layer>, linking the layers it
# may use.
function(tovanel_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
  set(folder ${PROJECT_SOURCE_DIR}/src/${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_win\\.cpp$")
  endif()
  list(FILTER sources EXCLUDE REGEX "/src/app/main_win\\.cpp$")  # the program's entry
  set(root ${tovanel_layer_root}/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
  set(uses)
  foreach(used ${arg_USES})
    list(APPEND uses tovanel_${used})
  endforeach()
  set(target tovanel_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${uses})
    target_compile_options(${target} PRIVATE ${warnings})
  else()
    # A layer of headers only in this build (the engine's code is all Win32 adapters).
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${uses})
  endif()
  add_dependencies(${target} tovanel_include_check)
endfunction()

# tovanel_layer_probes(): tests that the layering holds. Each probe is a file of one layer that
# includes a header of a layer it may not use (one above it, or beside it); its build must fail
# because that header cannot be found. ctest builds each probe (they are not part of "all") and
# passes only on that failure, so a probe that compiles, or fails for another reason, fails.
function(tovanel_layer_probes)
  set(probes
      "pageturn:app/controls.h"
      "hotkeys:app/tool_window.h"
      "settings:pageturn/page_turner.h"
      "links:hotkeys/hotkey_manager.h"
      "engine:settings/settings_store.h"
      "base:engine/browser_engine.h")
  foreach(probe ${probes})
    string(REPLACE ":" ";" fields "${probe}")
    list(GET fields 0 layer)
    list(GET fields 1 header)
    string(REGEX REPLACE "/.*" "" above "${header}")
    set(source ${PROJECT_BINARY_DIR}/layer_probes/${layer}_includes_${above}.cpp)
    file(WRITE ${source} "// A ${layer} file that includes a header of ${above}: must not build.\n"
                         "#include \"${header}\"\n")
    set(target layer_probe_${layer}_includes_${above})
    add_library(${target} OBJECT EXCLUDE_FROM_ALL ${source})
    target_link_libraries(${target} PRIVATE tovanel_${layer})
    add_test(NAME LayerProbe.${layer}_cannot_include_${above}
             COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ${target})
    set_tests_properties(LayerProbe.${layer}_cannot_include_${above} PROPERTIES
                         PASS_REGULAR_EXPRESSION "${header}: No such file"
                         RESOURCE_LOCK tovanel_build_folder)
  endforeach()
endfunction()
