# Native build: the portable core, its tests and its benchmarks.
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
enable_testing()
tovanel_layer_probes()

file(GLOB core_test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/core/*.cpp)
add_executable(tovanel_tests ${core_test_sources})
target_link_libraries(tovanel_tests PRIVATE tovanel_testing GTest::gtest_main GTest::gmock)
target_compile_options(tovanel_tests PRIVATE ${warnings})
target_compile_definitions(tovanel_tests PRIVATE
  TOVANEL_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
include(GoogleTest)
gtest_discover_tests(tovanel_tests DISCOVERY_TIMEOUT 30)
add_subdirectory(${PROJECT_SOURCE_DIR}/fuzz ${PROJECT_BINARY_DIR}/fuzz)

if(benchmark_FOUND)
  file(GLOB bench_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  foreach(src ${bench_sources})
    get_filename_component(name ${src} NAME_WE)
    add_executable(bench_${name} ${src})
    target_link_libraries(bench_${name} PRIVATE tovanel_testing benchmark::benchmark)
  endforeach()
endif()
