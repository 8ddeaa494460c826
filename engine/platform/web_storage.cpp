#include "engine/platform/web_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdlib>
#include <utility>

#include "engine/core/log.h"

namespace eng::web {

#ifdef __EMSCRIPTEN__

namespace {

std::function<void()>& pendingReady() {
    static std::function<void()> ready;
    return ready;
}

bool& mounted() {
    static bool m = false;
    return m;
}

// Mounts the browser's storage at `root` and loads it; engWebStorageLoaded tells the outcome.
EM_JS(void, webMountAndLoad, (const char* rootText), {
    var root = UTF8ToString(rootText);
    try {
        FS.mkdirTree(root);
    } catch (e) {
    }
    FS.mount(IDBFS, {}, root);
    Module.engWebStorage = {busy: false, again: false};
    FS.syncfs(true, function(err) {
        var ptr = allocateUTF8(err ? String(err) : "");
        Module._engWebStorageLoaded(err ? 0 : 1, ptr);
        _free(ptr);
    });
});

// Writes the folder back. One write-back runs at a time; changes made while one runs are written
// by one more run after it.
EM_JS(void, webWriteBack, (), {
    var s = Module.engWebStorage;
    if (!s) return;
    if (s.busy) {
        s.again = true;
        return;
    }
    var run = function() {
        s.busy = true;
        s.again = false;
        FS.syncfs(false, function(err) {
            s.busy = false;
            if (err) {
                var ptr = allocateUTF8(String(err));
                Module._engWebStorageFailed(ptr);
                _free(ptr);
            }
            if (s.again) run();
            else if (Module.onStoragePersisted) Module.onStoragePersisted();
        });
    };
    run();
});

}  // namespace

// Called once the first load from the browser's storage has ended.
extern "C" EMSCRIPTEN_KEEPALIVE void engWebStorageLoaded(int ok, const char* error) {
    if (!ok) log::error(std::string("The browser's storage could not be read: ") + (error ? error : "unknown error"));
    auto ready = std::move(pendingReady());
    pendingReady() = nullptr;
    if (ready) ready();
}

// Called when a write-back has failed.
extern "C" EMSCRIPTEN_KEEPALIVE void engWebStorageFailed(const char* error) {
    log::error(std::string("The browser's storage could not be written: ") + (error ? error : "unknown error"));
}

std::string persistentRoot() {
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? home : "/home/web_user";
}

void mountPersistentStorage(std::function<void()> ready) {
    pendingReady() = std::move(ready);
    mounted() = true;
    webMountAndLoad(persistentRoot().c_str());
}

void persistStorage() {
    if (mounted()) webWriteBack();
}

#else

std::string persistentRoot() { return {}; }
void mountPersistentStorage(std::function<void()> ready) {
    if (ready) ready();
}
void persistStorage() {}

#endif

}  // namespace eng::web
