#include "app/dos/DosGuard.h"

namespace app {

bool TDosGuard::MayStart(const services::TDateRec&, const services::TTimeRec&, bool) {
    CenturyAtStart = session::ChipCentury(Machine);
    return true;
}

void TDosGuard::Restored() {
    session::PutCenturyBack(Machine, CenturyAtStart);
    Keep();
}

void TDosGuard::Keep() {
    if (Session != nullptr) Slot = session::RecordOf(*Session, CenturyAtStart);
}

} // namespace app
