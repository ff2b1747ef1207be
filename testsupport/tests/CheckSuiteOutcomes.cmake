# cmake -P: gives the probe program's suites ctest entries through the same
# GTestSuites.cmake as every test program, runs ctest on each, and fails
# unless a failing suite fails ctest and only an all-skipped one is skipped.
# Reads PROBE (the probe program), SUITES_SCRIPT (GTestSuites.cmake) and
# WORK (an empty folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/settings.cmake
"set(TEST_EXECUTABLE [=[${PROBE}]=])
set(WORKING_DIRECTORY [=[${WORK}]=])
set(ENVIRONMENT [=[SDL_AUDIODRIVER=disk]=])
set(TIMEOUT 120)
set(OUTPUT [=[${WORK}/suites.cmake]=])
")
execute_process(COMMAND ${CMAKE_COMMAND} -DSETTINGS=${WORK}/settings.cmake -P ${SUITES_SCRIPT}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "GTestSuites.cmake failed on the probe (${result})")
endif()
file(WRITE ${WORK}/CTestTestfile.cmake "include([=[${WORK}/suites.cmake]=])\n")

# suite, what ctest must exit with (0 or not), the word its line must show
set(cases
  "EveryTestFails|fail|Failed"
  "OneSkipsOneFails|fail|Failed"
  "EveryTestSkips|pass|Skipped"
  "OneSkipsOnePasses|pass|Passed")
set(errors "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 suite)
  list(GET fields 1 expected)
  list(GET fields 2 word)
  execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -R "^${suite}$"
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    set(outcome pass)
  else()
    set(outcome fail)
  endif()
  string(REGEX MATCH "Test +#[0-9]+: ${suite} [^\n]*" line "${output}")
  if(NOT outcome STREQUAL expected OR NOT line MATCHES "${word}")
    string(APPEND errors "suite ${suite}: ctest should ${expected} showing ${word}, but it did ${outcome}: '${line}'\n")
  endif()
endforeach()
if(errors)
  message(FATAL_ERROR "${errors}")
endif()
message(STATUS "every suite outcome reaches ctest as it is")
