// VANTORO1.EXE: the tool on DOS, over the PC it runs on: its DOS, its BIOS, its clock chip and,
// where one is loaded, its power driver.

#include "app/dos/DosEmergency.h"
#include "app/dos/DosProgram.h"

namespace {
std::unique_ptr<app::TDosGuard> Guard(pc::TMachine& Machine, const std::vector<std::string>&) {
    return std::make_unique<app::TDosGuard>(Machine, app::EmergencySlot());
}
} // namespace

int main() { return app::RunDosProgram(Guard); }
