// The game's data folder in the browser: IndexedDB's file system, mounted
// and loaded before main runs, and copied back out after each completed save
// (WebStorage). Copies never overlap: a save during a copy is copied next.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // Every tab of the page shares the one store, but each plays from a copy
  // of its own: a second tab would write its stale copy over the first's
  // progress. The first tab holds the lock for its life; another one is
  // told so and does not start.
  if (navigator.locks) {
    addRunDependency('lanehold-tab');
    navigator.locks.request('lanehold-data-folder', {ifAvailable: true}, function (lock) {
      if (!lock) {
        err('lanehold: the game is open in another tab');
        if (Module.onOpenElsewhere) Module.onOpenElsewhere();
        return;
      }
      removeRunDependency('lanehold-tab');
      return new Promise(function () {});  // held until the tab closes
    });
  }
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
