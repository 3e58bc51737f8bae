#include "app/web/page_storage.h"

#include <emscripten.h>

#include "engine/core/preferences.h"

void PageStorage::AfterFrame(bool prefsWereDirty, bool prefsDirty, double realSeconds) {
  sinceSync_ += realSeconds;
  if ((prefsWereDirty && !prefsDirty) || sinceSync_ >= kSyncEverySeconds) {
    sinceSync_ = 0.0;
    Sync();
  }
}

void PageStorage::FlushNow() {
  engine::Prefs().Flush();
  Sync();
}

void PageStorage::Sync() {
  // The page (index.html) owns the sync, its queue and its error report.
  EM_ASM({
    if (Module.syncSaves) Module.syncSaves();
  });
}
