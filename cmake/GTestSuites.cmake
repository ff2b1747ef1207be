# Run after a test program is linked (cmake -P): lists its tests and writes
# one ctest entry per test suite, which runs the suite's tests in one
# process. Starting a process per test (a toolkit, a display connection and,
# in the sanitized build, the sanitizers' start and leak check) cost more
# than most tests themselves.
#
# Reads SETTINGS, written when the build was configured: TEST_EXECUTABLE,
# WORKING_DIRECTORY, ENVIRONMENT, TIMEOUT, OUTPUT, and the suites that run on
# a display of their own with the command that starts one.
cmake_minimum_required(VERSION 3.25)
include(${SETTINGS})
execute_process(COMMAND ${TEST_EXECUTABLE} --gtest_list_tests
  WORKING_DIRECTORY ${WORKING_DIRECTORY}
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}): ${errors}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # A suite's line starts in the first column ("Suite." or "Typed/0.  # TypeParam ...").
  if(line MATCHES "^([^ #]+)\\.")
    set(suite ${CMAKE_MATCH_1})
    set(command "")
    if(suite IN_LIST OWN_DISPLAY_SUITES)
      foreach(word IN LISTS OWN_DISPLAY_COMMAND)
        string(APPEND command "[=[${word}]=] ")
      endforeach()
    endif()
    string(APPEND script
      "add_test([=[${suite}]=] ${command}[=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${suite}]=] PROPERTIES WORKING_DIRECTORY [=[${WORKING_DIRECTORY}]=]"
      " ENVIRONMENT [=[${ENVIRONMENT}]=] TIMEOUT ${TIMEOUT}"
      # A suite whose every test skipped (one that needs a session bus) shows
      # as skipped: the test main exits with 77 then, and only then.
      " SKIP_RETURN_CODE 77)\n")
  endif()
endforeach()
file(WRITE ${OUTPUT} "${script}")
