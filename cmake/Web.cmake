# The browser build (emcc, CMake preset "web"): the engine, the headless
# runner and the game, with the browser backend of src/web on top.
# Toolchain differences live in the code's own seams; here are only flags.

# emcmake finds no nlohmann package file, and its own folder would bring the
# host's /usr/include, whose C headers break emcc's: a folder that holds only
# the library's headers.
set(TB_WEB_JSON_INCLUDE "${CMAKE_BINARY_DIR}/json-include")
file(MAKE_DIRECTORY "${TB_WEB_JSON_INCLUDE}")
file(CREATE_LINK /usr/include/nlohmann "${TB_WEB_JSON_INCLUDE}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${TB_WEB_JSON_INCLUDE}")

# Routines need tail calls; content errors are caught as exceptions. The
# coroutine header is the experimental one there (platform/routine/Coroutine.h).
# Small rather than fast: the page is downloaded, and a frame's work is light.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG" CACHE STRING "" FORCE)
# clang 14 makes ordinary calls tail calls too, and then passes a struct by
# value from a stack frame that the tail call has already given up (a punch's
# vector arrives as zeros): only the coroutines' own transfers are tail calls.
add_compile_options(-fexceptions -mtail-call -fno-optimize-sibling-calls)
# The experimental coroutine names are the only ones there; and clang 14 takes
# a routine that loops until its object ends for endless recursion.
set(TB_TOOLCHAIN_WARNING_OPTIONS -Wno-deprecated-experimental-coroutine -Wno-infinite-recursion)
add_link_options(-fexceptions -mtail-call)

# Every link takes the whole engine and game libraries (components register
# themselves from static initialisers); CMake knows no such feature for emcc,
# whose linker does it the usual way.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
