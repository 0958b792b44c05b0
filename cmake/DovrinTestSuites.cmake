# Registers one CTest test for each GoogleTest suite of a test program.
#
# Run by CTest before it runs the tests (the program is listed at test time,
# so a new test needs no new CMake run). Every test of a suite runs in one
# process: the sanitized program starts once per suite instead of once per
# test, and a failure still names the suite in CTest's list and the failing
# test in the program's output.
#
# Input variables: TEST_EXECUTABLE, CTEST_FILE, TEST_PROPERTIES (a list of
# property/value pairs set on every test).

execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result
  TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${result}):\n${listing}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
string(REPLACE ";" " " properties "${TEST_PROPERTIES}")
# The suites that run longest (whole program runs, the sample data) start
# first: CTest orders by COST, and on few cores a long suite that starts last
# stretches the whole run.
set(long_suites BenchmarkRunProgramTest DovrinBenchGLTest DataGenTest)
set(script "")
set(count 0)
foreach(line IN LISTS lines)
  # Suite lines start in the first column ("Suite." or "Prefix/Suite.",
  # perhaps followed by a comment); test lines are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    if(NOT suite MATCHES "^DISABLED_")
      string(APPEND script
        "add_test([==[${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${suite}]==] PROPERTIES ${properties})\n")
      list(FIND long_suites "${suite}" long_index)
      if(NOT long_index EQUAL -1)
        string(APPEND script "set_tests_properties([==[${suite}]==] PROPERTIES COST 1000)\n")
      endif()
      math(EXPR count "${count} + 1")
    endif()
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test suite")
endif()
file(WRITE "${CTEST_FILE}" "${script}")
