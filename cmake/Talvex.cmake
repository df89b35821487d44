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

function(talvex_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(TALVEX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# talvex_add_test(<name> [CUPS] SOURCES <files...> LIBS <targets...>)
# Builds one GoogleTest binary; every test in it runs headless through ctest. With CUPS the binary
# prints to a real CUPS queue: every test of it runs after the fixture `cups_queue` has started the
# tests' own scheduler (scripts/tests/cups-queue.sh, in <build>/test-cups) and reaches it through
# CUPS_SERVER; a machine where it cannot run has the reason written for the tests to skip with.
function(talvex_add_test name)
  if(NOT TALVEX_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "CUPS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  talvex_warnings(${name})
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
  talvex_warnings(${name})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
