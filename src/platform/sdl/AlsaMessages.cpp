#include "platform/sdl/AlsaMessages.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/log/Log.h"

namespace platform_sdl {

namespace {

// ALSA's own handler type (alsa/error.h), so that no ALSA headers are needed to build.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using SetHandler = int (*)(AlsaErrorHandler);

std::atomic<engine::Log*>& RoutedLog() {
    static std::atomic<engine::Log*> log{nullptr};
    return log;
}

extern "C" void ToGameLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    engine::Log* log = RoutedLog().load();
    if (log == nullptr || fmt == nullptr) {
        return;
    }
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    std::string message = "ALSA lib " + std::string(file != nullptr ? file : "") + ":" +
                          std::to_string(line) + ":(" + (function != nullptr ? function : "") + ") " + text;
    if (err != 0) {
        message += " (error " + std::to_string(err) + ")";
    }
    log->Debug(message);
}

}  // namespace

void RouteAlsaMessages(engine::Log* log) {
    RoutedLog().store(log);
#if !defined(__EMSCRIPTEN__)  // the browser's sound has no ALSA, and a page cannot dlopen
    static const bool installed = [] {
        // Kept loaded for the process: SDL loads the same library and ALSA keeps the handler.
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
        if (alsa == nullptr) {
            return false;
        }
        const auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        return set != nullptr && set(&ToGameLog) == 0;
    }();
    static_cast<void>(installed);
#endif
}

}  // namespace platform_sdl
