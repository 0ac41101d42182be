#include "app/dos/DosGuard.h"

namespace app {

void TDosGuard::Keep() {
    if (Session != nullptr) Slot = session::RecordOf(*Session);
}

} // namespace app
