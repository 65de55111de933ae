# SPDX-License-Identifier: MIT
# zarn_module(NAME [PRIVATE] [WINDOW] SOURCES ... [DEPS ...]): one platform or control module as
# a static library, with the repository root as its include root so headers are named by their
# folder; installed and exported (zarn_install_library) unless PRIVATE: a part of the command
# alone. WINDOW: a part of the window host, exported apart (it needs SDL2 and X11).
function(zarn_module name)
    cmake_parse_arguments(M "PRIVATE;WINDOW" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${M_SOURCES})
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
    target_compile_features(${name} PUBLIC cxx_std_20)
    if(M_DEPS)
        target_link_libraries(${name} PUBLIC ${M_DEPS})
    endif()
    if(M_WINDOW)
        zarn_install_library(${name} WINDOW)
    elseif(NOT M_PRIVATE)
        zarn_install_library(${name})
    endif()
endfunction()

# zarn_test(NAME SOURCES ... [DEPS ...]): a GoogleTest executable registered with CTest.
function(zarn_test name)
    cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE
        ZARN_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# zarn_bench(NAME SOURCES ... [DEPS ...]): a Google Benchmark executable (not run by CTest).
function(zarn_bench name)
    cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
    find_package(benchmark REQUIRED)
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark)
endfunction()
