/*
 * Copies Emscripten's files to the browser, one copy at a time, with the state kept on Module
 * between calls.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

namespace platform_web {

namespace {

// clang-format off
EM_JS(void, twofold_flush_storage, (), {
    const state = Module.twofoldStorage || (Module.twofoldStorage = {copying: false, again: false});
    if (state.copying) {
        state.again = true;
        return;
    }
    state.copying = true;
    const copied = (error) => {
        if (error) console.error('Storage: the saved progress could not be copied to the browser: ' + error);
        if (state.again) {
            // Cleared before the next copy starts, so a flush during that one counts again; ten
            // flushes within one copy cost one more.
            state.again = false;
            FS.syncfs(false, copied);
        } else {
            state.copying = false;
        }
    };
    FS.syncfs(false, copied);
});
// clang-format on

}  // namespace

void FlushStorage() {
    twofold_flush_storage();
}

}  // namespace platform_web
