# One place for the flags every target shares.
function(tb_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  # A toolchain's own exceptions to these (cmake/Web.cmake), after them so that they hold.
  if(TB_TOOLCHAIN_WARNING_OPTIONS)
    target_compile_options(${target} PRIVATE ${TB_TOOLCHAIN_WARNING_OPTIONS})
  endif()
  if(TB_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # g++ 12 at -O3 reports overlapping copies inside its own std::string
  # concatenation that cannot happen; the warning says nothing about our code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  # clang 14 takes a routine that starts a fresh copy of itself for endless
  # recursion; the coroutine returns before the copy runs.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -Wno-infinite-recursion)
  endif()
endfunction()

if(TB_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TB_FUZZ needs clang (libFuzzer): use the fuzz preset")
  endif()
  # Every library the targets link gets the fuzzer's coverage and the sanitizers.
  # clang 14 cannot check function pointers across the sections coroutines use
  # ("Cannot represent a difference across sections"), hence no "function".
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(TB_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
