// Before the game starts: the persistent folder (IndexedDB) is mounted at /data and read back,
// so the game finds the progress saved in this browser.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('twofold-storage');
    FS.syncfs(true, function (error) {
        if (error) {
            console.error('Storage: the saved progress could not be read from the browser: ' + error);
        }
        removeRunDependency('twofold-storage');
    });
});
