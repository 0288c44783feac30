// The game's data folder in the browser: IndexedDB's file system, mounted
// and loaded before main runs, and copied back out after each completed save
// (WebStorage). Copies never overlap: a save during a copy is copied next.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/persist');
  FS.mount(IDBFS, {}, '/persist');
  addRunDependency('lanehold-storage');
  FS.syncfs(true, function (error) {
    if (error) err('lanehold: cannot load the saved game: ' + error);
    if (Module.onStorageLoaded) Module.onStorageLoaded();
    removeRunDependency('lanehold-storage');
  });
});

Module.laneholdStorage = {
  copying: false,
  again: false,
  copies: 0,
  failures: 0,
  sync: function () {
    var storage = this;
    if (storage.copying) {
      storage.again = true;
      return;
    }
    storage.copying = true;
    FS.syncfs(false, function (error) {
      storage.copying = false;
      if (error) {
        storage.failures++;
        err('lanehold: cannot store the game: ' + error);
      } else {
        storage.copies++;
      }
      if (storage.again) {
        storage.again = false;
        storage.sync();
      }
    });
  },
  // True when every save so far is in IndexedDB (or failed to get there).
  idle: function () {
    return !this.copying && !this.again;
  },
};
