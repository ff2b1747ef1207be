# One helper makes every library of ours: sources of the folder (tests/ and
# bench/ excluded), warnings, precompiled wx headers, and the folder's tests.

# In a unity build every source is included into a batch file, so GCC takes
# each file's anonymous-namespace test fixtures for types from a header.
set(MEL_WARNINGS -Wall -Wextra -Wno-deprecated-declarations
  $<$<COMPILE_LANG_AND_ID:CXX,GNU>:-Wno-subobject-linkage>)

function(mel_set_common target)
  target_compile_options(${target} PRIVATE ${MEL_WARNINGS})
  target_compile_definitions(${target} PRIVATE ${wxWidgets_DEFINITIONS}
    MEL_VERSION_STRING="${PROJECT_VERSION}"
    MEL_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    MEL_VERSION_MINOR=${PROJECT_VERSION_MINOR})
  target_precompile_headers(${target} PRIVATE <wx/wxprec.h>)
endfunction()

# Test programs also precompile GoogleTest and GoogleMock: parsing them costs
# more than most test files themselves.
function(mel_set_test_common target)
  mel_set_common(${target})
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  # Test bodies are costly to optimise (every assertion macro expands to
  # branches and temporaries) but run once and briefly: unoptimised, with
  # line tables only, they compile in about half the time. The code under
  # test keeps the build type's flags.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O0 -g1>)
  # Test files compile in batches too. Each keeps its own names inside
  # `namespace MEL_FILE_LOCAL { ... }`, which a batch turns into a namespace
  # of that file's own, so file-local helpers of the same name never meet.
  # A file without that namespace compiles alone, so any new test file builds.
  set_target_properties(${target} PROPERTIES UNITY_BUILD_UNIQUE_ID MEL_FILE_LOCAL)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(source ${sources})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
    if(source MATCHES "\\.cpp$")
      file(STRINGS ${source} opens REGEX "^namespace MEL_FILE_LOCAL {$")
      if(NOT opens)
        set_source_files_properties(${source} TARGET_DIRECTORY ${target}
          PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endif()
  endforeach()
endfunction()

# Sources of a library folder: *.cpp/*.c in the folder and its sub-folders,
# except tests/, bench/, plugins/ and the further folders given after dir
# (modules built on their own).
function(mel_collect_sources out dir)
  # Matched on paths relative to the folder, so a checkout that itself lies
  # below a folder named tests or plugins still builds.
  file(GLOB_RECURSE found RELATIVE ${dir} CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  list(FILTER found EXCLUDE REGEX "(^|/)(tests|bench|plugins)/")
  foreach(excluded ${ARGN})
    list(FILTER found EXCLUDE REGEX "^${excluded}/")
  endforeach()
  list(TRANSFORM found PREPEND ${dir}/)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# mel_add_library(name SHARED|STATIC [EXCLUDE folders...] [LINK libs...])
function(mel_add_library name kind)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;LINK" ${ARGN})
  mel_collect_sources(sources ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_EXCLUDE})
  add_library(${name} ${kind} ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${name} PUBLIC ${ARG_LINK} ${wxWidgets_LIBRARIES} Threads::Threads)
  if(kind STREQUAL "SHARED")
    # A library's calls of its own functions are bound when it is linked:
    # the loader then looks up only what the library takes from others.
    target_link_options(${name} PRIVATE LINKER:-Bsymbolic-functions)
  endif()
  mel_set_common(${name})
  mel_add_tests(${name})
endfunction()

# Tests of a folder: every tests/*.cpp below it in one GoogleTest program named <name>_tests,
# linked with the shared test main (it starts a wx application; ctest runs under
# an X display of its own, so GUI tests have one).
function(mel_add_tests name)
  if(NOT MEL_BUILD_TESTS)
    return()
  endif()
  file(GLOB_RECURSE test_sources RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER test_sources INCLUDE REGEX "(^|/)tests/")
  list(TRANSFORM test_sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  if(NOT test_sources)
    return()
  endif()
  add_executable(${name}_tests ${test_sources})
  target_link_libraries(${name}_tests PRIVATE ${name} mel_testsupport GTest::gtest GTest::gmock)
  mel_set_test_common(${name}_tests)
  mel_add_test_suites(${name}_tests
    ENVIRONMENT "SDL_AUDIODRIVER=disk;MEL_TEST_SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}/tests")
endfunction()

# A ctest entry for every test suite of a test program, found when the
# program is built (see GTestSuites.cmake). Suites run in the output folder.
# Suites named in MEL_OWN_DISPLAY_SUITES (set in the calling folder) type
# through the keyboard focus, which windows of suites running beside them
# would take: each gets an X display of its own.
function(mel_add_test_suites target)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(own_display_command "")
  if(MEL_OWN_DISPLAY_SUITES)
    set(own_display_command "${PROJECT_SOURCE_DIR}/testsupport/own_display.sh")
  endif()
  file(GENERATE OUTPUT ${base}_suite_settings.cmake CONTENT
"set(TEST_EXECUTABLE [=[$<TARGET_FILE:${target}>]=])
set(WORKING_DIRECTORY [=[${MEL_OUTPUT_DIR}]=])
set(ENVIRONMENT [=[${ARG_ENVIRONMENT}]=])
set(OWN_DISPLAY_SUITES [=[${MEL_OWN_DISPLAY_SUITES}]=])
set(OWN_DISPLAY_COMMAND [=[${own_display_command}]=])
set(TIMEOUT 900)
set(OUTPUT [=[${base}_suites.cmake]=])
")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSETTINGS=${base}_suite_settings.cmake -P ${PROJECT_SOURCE_DIR}/cmake/GTestSuites.cmake
    BYPRODUCTS ${base}_suites.cmake
    VERBATIM)
  file(WRITE ${base}_include.cmake
"if(EXISTS [=[${base}_suites.cmake]=])
  include([=[${base}_suites.cmake]=])
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()
