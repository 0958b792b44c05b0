# Registers the GoogleTest suites of a test program as CTest tests.
#
# Run by CTest before it runs the tests (the program is listed at test time,
# so a new test needs no new CMake run). Every test of a suite runs in the
# same process, and the short suites run several to a process: the sanitized
# program is large, and on a small machine its start and its exit checks
# cost as much as a short suite's tests. The suites are taken in name order,
# SUITES_PER_TEST to a test named after its first and last suite
# ("AccountsTest..BitStreamTest"); a suite that runs long (whole program
# runs, the sample data) has a test of its own, under its own name. A
# failing test names itself in the program's output, which CTest shows.
#
# Input variables: TEST_EXECUTABLE, CTEST_FILE, TEST_PROPERTIES (a list of
# property/value pairs set on every test), SUITES_PER_TEST (8 when unset).

execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result
  TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${result}):\n${listing}")
endif()
if(NOT SUITES_PER_TEST)
  set(SUITES_PER_TEST 8)
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
string(REPLACE ";" " " properties "${TEST_PROPERTIES}")
# The suites that run longest start first: CTest orders by COST, and on few
# cores a long suite that starts last stretches the whole run.
set(long_suites BenchmarkRunProgramTest DovrinBenchGLTest DataGenTest GeneratedTrackModelsTest
  Paths/RendererFrameTest ShaderProgramsGLTest TerrainTest GameSceneTest)

set(suites "")
foreach(line IN LISTS lines)
  # Suite lines start in the first column ("Suite." or "Prefix/Suite.",
  # perhaps followed by a comment); test lines are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    if(NOT suite MATCHES "^DISABLED_")
      list(APPEND suites "${suite}")
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES suites)
list(SORT suites)
list(LENGTH suites count)
if(count EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test suite")
endif()

set(script "")
function(add_suites_test name filter cost)
  string(APPEND script
    "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES ${properties})\n")
  if(cost)
    string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES COST ${cost})\n")
  endif()
  set(script "${script}" PARENT_SCOPE)
endfunction()

set(batch "")
set(filter "")
function(flush_batch)
  list(LENGTH batch n)
  if(n EQUAL 0)
    return()
  endif()
  list(GET batch 0 first)
  list(GET batch -1 last)
  if(n EQUAL 1)
    set(name "${first}")
  else()
    set(name "${first}..${last}")
  endif()
  add_suites_test("${name}" "${filter}" "")
  set(script "${script}" PARENT_SCOPE)
  set(batch "" PARENT_SCOPE)
  set(filter "" PARENT_SCOPE)
endfunction()

foreach(suite IN LISTS suites)
  list(FIND long_suites "${suite}" long_index)
  if(NOT long_index EQUAL -1)
    add_suites_test("${suite}" "${suite}.*" 1000)
    continue()
  endif()
  list(APPEND batch "${suite}")
  if(filter STREQUAL "")
    set(filter "${suite}.*")
  else()
    string(APPEND filter ":${suite}.*")
  endif()
  list(LENGTH batch n)
  if(n GREATER_EQUAL SUITES_PER_TEST)
    flush_batch()
  endif()
endforeach()
flush_batch()

file(WRITE "${CTEST_FILE}" "${script}")
