#include "desktop/audio/QuietAlsa.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace desktop {

#if defined(__linux__)

namespace {

// ALSA's error handler and the call that sets it, as the library declares them.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void saySomethingElse(const char*, int, const char*, int, const char*, ...) {}

SetErrorHandler setter(void* symbol) { return reinterpret_cast<SetErrorHandler>(symbol); }

}  // namespace

QuietAlsa::QuietAlsa() {
    // The same library SDL opens for its ALSA driver: a handler set here is the one ALSA uses.
    m_library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!m_library) return;
    m_setHandler = dlsym(m_library, "snd_lib_error_set_handler");
    if (m_setHandler) setter(m_setHandler)(saySomethingElse);
}

QuietAlsa::~QuietAlsa() {
    // Later errors, with a device that once opened, are worth seeing again.
    if (m_setHandler) setter(m_setHandler)(nullptr);
    if (m_library) dlclose(m_library);
}

#else

QuietAlsa::QuietAlsa() = default;
QuietAlsa::~QuietAlsa() = default;

#endif

}  // namespace desktop
