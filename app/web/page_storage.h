// PageStorage: the browser build's saved data. The data folder is a file system kept in the
// browser's IndexedDB (Emscripten's IDBFS, mounted and read back by the page before the game
// starts). Files are written there as on the desktop, temporary file and rename included, but
// they reach IndexedDB only when the page syncs the folder; the game asks for that after each
// write of the preferences and when the page is hidden, so a reload or a closed tab keeps
// progress.
#pragma once

class PageStorage {
 public:
  static constexpr const char* kDataDir = "/save";

  // After each frame: syncs when the frame wrote the preferences, and every few seconds of
  // real time otherwise (the analytics file grows between preference writes).
  void AfterFrame(bool prefsWereDirty, bool prefsDirty, double realSeconds);
  // Writes pending preferences now and syncs (the page is being hidden or closed).
  static void FlushNow();
  // Starts a sync of the data folder to IndexedDB; one runs at a time, a request made while
  // one runs is served when it ends.
  static void Sync();

 private:
  static constexpr double kSyncEverySeconds = 5.0;
  double sinceSync_ = 0.0;
};
