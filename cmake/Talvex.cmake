# Shared build settings for every target of the project.

# The sanitizer build (cmake -B build-asan -DTALVEX_SANITIZE=ON): a Debug build, so the
# invariant checks under Q_ASSERT run too; any finding ends the process with an error.
if(TALVEX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Debug information costs a fifth of a cold build's compile time and most of its link time; CI,
# which only needs the findings (a sanitizer's report still names each function), builds
# without it. Given last, -g0 wins over the build type's -g.
option(TALVEX_DEBUG_INFO "Compile with debug information" ON)
if(NOT TALVEX_DEBUG_INFO)
  add_compile_options(-g0)
endif()

# lld links the many test binaries several times faster than the default linker.
find_program(TALVEX_LLD ld.lld)
if(TALVEX_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Unity build: each target's sources compiled in batches of eight, one translation unit a batch,
# so Qt's headers are parsed once a batch instead of once a file: a cold build takes a third of
# the time. CI builds this way; a developer's build, which recompiles one file at a time, need not.
option(TALVEX_UNITY "Compile each target's sources in batches (CMake's unity build)" OFF)
if(TALVEX_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  # A batch includes its .cpp files, so GCC takes their classes for a header's and warns of any
  # that holds a file-local type: a warning about the batch, not about the code.
  add_compile_options(-Wno-subobject-linkage)
endif()

# Precompiled headers (cmake/precompiled): the Qt and standard headers most units include,
# compiled once per target that has enough units to repay it (a batch counts as eight units).
option(TALVEX_PCH "Precompile the common headers of every target with several sources" ON)
if(TALVEX_UNITY)
  set(TALVEX_PCH_MIN_UNITS 32)
else()
  set(TALVEX_PCH_MIN_UNITS 4)
endif()

# The compiler cache keys a unit by paths relative to the checkout, so a second checkout (another
# worktree, a fresh clone) takes every unit it shares with one built before on this machine. The
# build tells ccache so itself: plain cmake lines set no environment.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$")
  set(ccache_settings CCACHE_BASEDIR=${PROJECT_SOURCE_DIR})
  if(TALVEX_PCH)
    # ccache caches units compiled with a precompiled header only when told that the header's
    # defines and time macros may be trusted and that a header just written (the .gch) is fine.
    list(APPEND ccache_settings CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime)
  endif()
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env ${ccache_settings} ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
# Debug information and __FILE__ name the checkout "." and its files relative to it, so an object
# file says nothing of where its checkout lies and ccache need not key it by the compile folder. A
# debugger started in the checkout finds the sources; a test's failure names its file by a
# relative path.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=./)

# The settings every target of ours gets: warnings (errors with TALVEX_WERROR); the target is
# also recorded for talvex_precompile_headers().
function(talvex_build_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(TALVEX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  set_property(GLOBAL APPEND PROPERTY TALVEX_BUILT_TARGETS ${target})
endfunction()

# Called once every target exists: gives each recorded target with at least TALVEX_PCH_MIN_UNITS
# .cpp files the common precompiled header, and the test binaries the tests' one as well.
function(talvex_precompile_headers)
  if(NOT TALVEX_PCH)
    return()
  endif()
  get_property(targets GLOBAL PROPERTY TALVEX_BUILT_TARGETS)
  get_property(tests GLOBAL PROPERTY TALVEX_TEST_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources units)
    if(units LESS TALVEX_PCH_MIN_UNITS)
      continue()
    endif()
    # Named through an include folder, not by its path: CMake's generated header that includes
    # them (and so the .gch, and every unit built on it) is then the same in every checkout.
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake)
    target_precompile_headers(${target} PRIVATE "<precompiled/CommonHeaders.h>")
    if(target IN_LIST tests)
      target_precompile_headers(${target} PRIVATE "<precompiled/TestHeaders.h>")
    endif()
  endforeach()
endfunction()

# talvex_add_test(<name> [CUPS] SOURCES <files...> LIBS <targets...>)
# Builds one GoogleTest binary; every test in it runs headless through ctest. With CUPS the binary
# prints to a real CUPS queue: every test of it runs after the fixture `cups_queue` has started the
# tests' own scheduler (scripts/tests/cups-queue.sh, in <build>/test-cups) and reaches it through
# CUPS_SERVER; a machine where it cannot run has the reason written for the tests to skip with.
# Each test case is a ctest test of its own, run in a process of its own; with
# TALVEX_TEST_PER_BINARY each binary is one ctest test running all its cases in one process, which
# saves most of a slow build's test time (the sanitizer run's: a process start costs it 1.5 s).
option(TALVEX_TEST_PER_BINARY "One ctest test per test binary instead of one per test case" OFF)
function(talvex_add_test name)
  if(NOT TALVEX_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "CUPS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  talvex_build_settings(${name})
  set_property(GLOBAL APPEND PROPERTY TALVEX_TEST_TARGETS ${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} talvex_testsupport GTest::gtest Qt6::Test)
  set(environment_change "TALVEX_TEST_OUTPUT=set:${CMAKE_BINARY_DIR}/test-output")
  set(cups_properties)
  if(T_CUPS)
    set(cups_dir ${CMAKE_BINARY_DIR}/test-cups)
    # One scheduler for every such binary: the fixture's tests are added once, in the first folder.
    get_property(queue_added GLOBAL PROPERTY TALVEX_CUPS_QUEUE_ADDED)
    if(NOT queue_added)
      set_property(GLOBAL PROPERTY TALVEX_CUPS_QUEUE_ADDED TRUE)
      add_test(NAME CupsQueue.start
               COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/tests/cups-queue.sh start ${cups_dir}
                       ${PROJECT_SOURCE_DIR}/platform/printing/tests/ChequeKeeperTest.ppd)
      add_test(NAME CupsQueue.stop COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/tests/cups-queue.sh stop ${cups_dir})
      set_tests_properties(CupsQueue.start PROPERTIES FIXTURES_SETUP cups_queue RESOURCE_LOCK cups_queue)
      set_tests_properties(CupsQueue.stop PROPERTIES FIXTURES_CLEANUP cups_queue RESOURCE_LOCK cups_queue)
    endif()
    set(environment_change "CUPS_SERVER=set:${cups_dir}/cups.sock")
    set(cups_properties FIXTURES_REQUIRED cups_queue LABELS cups)
  endif()
  if(TALVEX_TEST_PER_BINARY)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                         ENVIRONMENT_MODIFICATION "${environment_change}" ${cups_properties} TIMEOUT 1800)
    return()
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    # One variable per property: a ";" inside a property value would split it into two.
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "${environment_change}"
               ${cups_properties}
               TIMEOUT 120)
endfunction()

# talvex_add_bench(<name> SOURCES <files...> LIBS <targets...>)
function(talvex_add_bench name)
  if(NOT TALVEX_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  talvex_build_settings(${name})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
