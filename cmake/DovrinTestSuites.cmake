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
# The suites whose subject is the window system itself - the displays,
# windows and their events, the graphics device on a window, the program's
# start on its main window - run on an X server when XVFB_RUN names
# xvfb-run, the window system the program meets on a desktop: batches of
# their own, named "xvfb." and the batch's name. Every other suite, and the
# window system's suites too where there is no xvfb-run, runs on the
# offscreen video driver. The suites that draw with OpenGL (the other
# *GLTest suites) draw the same pictures through the same driver library on
# either.
#
# Input variables: TEST_EXECUTABLE, CTEST_FILE, TEST_PROPERTIES (a list of
# property/value pairs set on every test), SUITES_PER_TEST (8 when unset),
# XVFB_RUN (optional).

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
set(long_suites BenchmarkRunProgramTest DovrinBenchGLTest DataGenTest FirstLineTest GameLongRunTest GeneratedTrackModelsTest
  Paths/RendererFrameTest ShaderProgramsGLTest TerrainTest GameSceneTest TextEntryGLTest DeviceLossStillFrameTest)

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
function(add_xvfb_test name filter cost)
  string(APPEND script
    "add_test([==[xvfb.${name}]==] [==[${XVFB_RUN}]==] -a -s [==[-screen 0 1920x1080x24]==] "
    "[==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[xvfb.${name}]==] PROPERTIES ${properties})\n"
    "set_tests_properties([==[xvfb.${name}]==] PROPERTIES ENVIRONMENT SDL_VIDEODRIVER=x11)\n")
  if(cost)
    string(APPEND script "set_tests_properties([==[xvfb.${name}]==] PROPERTIES COST ${cost})\n")
  endif()
  set(script "${script}" PARENT_SCOPE)
endfunction()

# Adds the suites in `list` to CTest: long suites alone, the others
# SUITES_PER_TEST to a test; `kind` "xvfb" registers them on the X server.
function(add_suite_batches kind)
  set(batch "")
  set(filter "")
  set(names ${ARGN})
  list(APPEND names "")
  foreach(suite IN LISTS names)
    list(LENGTH batch n)
    set(long_index -1)
    if(NOT suite STREQUAL "")
      list(FIND long_suites "${suite}" long_index)
    endif()
    # A full batch, or the end of the list, is written out.
    if(n GREATER 0 AND (suite STREQUAL "" OR n GREATER_EQUAL SUITES_PER_TEST))
      list(GET batch 0 first)
      list(GET batch -1 last)
      if(n EQUAL 1)
        set(name "${first}")
      else()
        set(name "${first}..${last}")
      endif()
      if(kind STREQUAL "xvfb")
        add_xvfb_test("${name}" "${filter}" "")
      else()
        add_suites_test("${name}" "${filter}" "")
      endif()
      set(batch "")
      set(filter "")
    endif()
    if(suite STREQUAL "")
      break()
    endif()
    if(NOT long_index EQUAL -1)
      if(kind STREQUAL "xvfb")
        add_xvfb_test("${suite}" "${suite}.*" 1000)
      else()
        add_suites_test("${suite}" "${suite}.*" 1000)
      endif()
      continue()
    endif()
    list(APPEND batch "${suite}")
    if(filter STREQUAL "")
      set(filter "${suite}.*")
    else()
      string(APPEND filter ":${suite}.*")
    endif()
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()

set(window_system_suites SdlDisplayAdaptersTest PlatWindowGLTest GfxDeviceGLTest MultiSample/CEffect2DGLTest
  MainFrameGLTest SplashWindowGLTest BootThreadGLTest WindowFitGLTest UiClipGLTest TextEntryGLTest
  ProgramWiringGLTest DovrinBenchGLTest)
set(offscreen_suites "")
set(window_suites "")
foreach(suite IN LISTS suites)
  list(FIND window_system_suites "${suite}" index)
  if(XVFB_RUN AND NOT index EQUAL -1)
    list(APPEND window_suites "${suite}")
  else()
    list(APPEND offscreen_suites "${suite}")
  endif()
endforeach()
add_suite_batches(plain ${offscreen_suites})
if(window_suites)
  add_suite_batches(xvfb ${window_suites})
endif()

file(WRITE "${CTEST_FILE}" "${script}")
