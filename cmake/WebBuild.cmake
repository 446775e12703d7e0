# The browser build's settings (emscripten, see scripts/web): the libraries built for the page
# are found under TWOFOLD_WEB_LIBS; the page has no threads, so nothing is built with them.
if(NOT TWOFOLD_WEB_LIBS)
    message(FATAL_ERROR "The browser build is made by scripts/web, which names TWOFOLD_WEB_LIBS")
endif()
# C++ exceptions are the game's error path: caught as on the desktop.
target_compile_options(twofold_options INTERFACE -fexceptions)
# Its clang finds the coroutine names (see web-include/coroutine) and warns where it takes them.
target_compile_options(twofold_options INTERFACE -Wno-deprecated-experimental-coroutine)
target_link_options(twofold_options INTERFACE -fexceptions)
# The routines' coroutines hand control straight to one another (symmetric transfer), which
# this clang compiles to WebAssembly tail calls (Chromium 112, Firefox 121, Safari 18.2 on).
target_compile_options(twofold_options INTERFACE -mtail-call)
target_link_options(twofold_options INTERFACE -mtail-call)

find_package(SQLite3 REQUIRED)
# nlohmann/json is headers only (Debian's copy, placed beside the libraries by scripts/web).
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${TWOFOLD_WEB_LIBS}/include)
# No threads in the page: the engine's workers run on its one thread (see platform/web).
add_library(Threads::Threads INTERFACE IMPORTED)
# The standard <coroutine> over the C++ library's experimental one (see the header).
target_include_directories(twofold_options SYSTEM INTERFACE ${PROJECT_SOURCE_DIR}/cmake/web-include)
