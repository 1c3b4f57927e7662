#pragma once

namespace engine {

// Whether the program may start threads of its own: not in a browser build
// without shared memory, where a worker's jobs then run at once on the
// thread that hands them over. The one place that knows.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace engine
