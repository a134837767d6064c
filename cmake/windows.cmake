# Windows build: tovanel.exe, the Windows test executable and the test browser. One static
# executable each: no DLL beyond the system's.
find_package(GTest REQUIRED CONFIG)

set(win_defines UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0601
    WINVER=0x0601 _WIN32_IE=0x0800)
set(win_libs user32 gdi32 comctl32 comdlg32 ole32 oleaut32 uuid shell32 shlwapi advapi32
    oleacc imm32 uxtheme)
set(static_flags -static -static-libgcc -static-libstdc++)

# Every layer builds on base: the Windows definitions, the system libraries and the static link
# reach them all from there.
target_compile_definitions(tovanel_base PUBLIC ${win_defines})
target_link_options(tovanel_base PUBLIC ${static_flags})
target_link_libraries(tovanel_base PUBLIC ${win_libs})

# The designed About picture, drawn by a program built with the build machine's own compiler,
# and the resource script that embeds it (in every executable that shows or tests it).
find_program(host_cxx NAMES c++ g++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(about_picture_tool ${CMAKE_BINARY_DIR}/generated/draw_about_picture)
add_custom_command(OUTPUT ${about_picture}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${host_cxx} -O2 -std=c++20 ${about_picture_source} -ljpeg -o ${about_picture_tool}
  COMMAND ${about_picture_tool} ${about_picture}
  DEPENDS ${about_picture_source} VERBATIM)
add_custom_target(about_picture DEPENDS ${about_picture})
set(integration_rc ${CMAKE_BINARY_DIR}/generated/integration.rc)
file(CONFIGURE OUTPUT ${integration_rc} CONTENT "ABOUT_PICTURE RCDATA \"@about_picture@\"\n" @ONLY)
set_source_files_properties(${integration_rc} PROPERTIES OBJECT_DEPENDS ${about_picture})

add_executable(tovanel WIN32 ${PROJECT_SOURCE_DIR}/src/app/main_win.cpp
               ${PROJECT_SOURCE_DIR}/src/app/tovanel.rc ${integration_rc})
add_dependencies(tovanel about_picture)
target_link_libraries(tovanel PRIVATE tovanel_app)
target_link_options(tovanel PRIVATE -municode -s)
# The icon (drawn by the program's artwork code and checked in beside the resource script) is
# built into the executable and ships beside it.
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/app/tovanel.rc PROPERTIES OBJECT_DEPENDS
  "${PROJECT_SOURCE_DIR}/src/app/tovan.ico;${PROJECT_SOURCE_DIR}/src/app/tovanel.manifest")
add_custom_command(TARGET tovanel POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/src/app/tovan.ico
          $<TARGET_FILE_DIR:tovanel>/tovan.ico)

file(GLOB wine_test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/win/*.cpp)
add_executable(tovanel_wintests ${wine_test_sources} ${integration_rc})
add_dependencies(tovanel_wintests about_picture testupdater)
target_link_libraries(tovanel_wintests PRIVATE tovanel_testing GTest::gtest GTest::gmock)
target_compile_options(tovanel_wintests PRIVATE ${warnings})

file(GLOB testbrowser_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/testbrowser/*.cpp)
if(testbrowser_sources)
  add_executable(testbrowser WIN32 ${testbrowser_sources})
  target_link_libraries(testbrowser PRIVATE tovanel_links tovanel_base)
  target_link_options(testbrowser PRIVATE -municode)
endif()

# The stand-in updater of the Wine tests and the end-to-end tier (records how it was started).
add_executable(testupdater WIN32 ${PROJECT_SOURCE_DIR}/tools/testupdater/testupdater.cpp)
target_compile_definitions(testupdater PRIVATE ${win_defines})
target_link_libraries(testupdater PRIVATE user32 shell32)
target_link_options(testupdater PRIVATE -municode ${static_flags})

# The end-to-end scripts' window probe and drag source (console program).
file(GLOB e2ectl_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/e2ectl/*.cpp)
add_executable(e2ectl ${e2ectl_sources})
target_compile_definitions(e2ectl PRIVATE ${win_defines})
target_link_libraries(e2ectl PRIVATE user32 ole32 oleaut32 oleacc uuid)
# The Windows tests drag with the same data object in their own process too.
target_sources(tovanel_wintests PRIVATE ${PROJECT_SOURCE_DIR}/tools/e2ectl/drag_data_object.cpp)
target_include_directories(tovanel_wintests PRIVATE ${PROJECT_SOURCE_DIR}/tools)
target_link_options(e2ectl PRIVATE -municode ${static_flags})

# Windows-side benchmarks (bench/win/*.cpp, one executable each): timed runs under Wine that
# print figures, such as the link scan against the test browser.
file(GLOB win_bench_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/win/*.cpp)
foreach(src ${win_bench_sources})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE tovanel_testing)
  target_link_options(${name} PRIVATE -municode)
endforeach()

# The Windows tests run e2ectl.exe as the other process that reads the link panel.
add_dependencies(tovanel_wintests e2ectl)
