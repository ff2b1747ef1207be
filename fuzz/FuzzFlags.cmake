# The fuzz build: every library is compiled with libFuzzer's coverage and
# with AddressSanitizer and UndefinedBehaviorSanitizer, so that a fault deep
# in our code stops the fuzzer where it happens. Any undefined behaviour
# aborts (no recovery), so it counts as a crash.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "MEL_BUILD_FUZZERS needs clang (libFuzzer): configure with CC=clang CXX=clang++")
endif()
set(MEL_SANITIZERS address,undefined)
add_compile_options(-fsanitize=fuzzer-no-link,${MEL_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=${MEL_SANITIZERS})
# clang stamps its precompiled headers with their build time; without the
# stamp ccache can serve the objects that use them from its cache.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>")
