/*
 * Hooks the page script's storage sync to DurableWrites, whose listener calls it.
 */
#include "platform/backends/web/WebStorage.h"

#include <emscripten.h>

#include "platform/store/DurableWrites.h"

namespace platform {

void WebStorage::Install() {
  DurableWrites::SetListener([] { EM_ASM(Module.laneholdStorage.sync();); });
}

}  // namespace platform
