#pragma once
// VANTORO1.EXE's run, for its entry and for a test build beside it with a guard of its own.
// Built for DOS only.

#include <memory>
#include <string>
#include <vector>

#include "app/dos/DosGuard.h"

namespace app {

// The guard for the machine, given the words of the command tail.
using TMakeGuard = std::unique_ptr<TDosGuard> (*)(pc::TMachine& Machine, const std::vector<std::string>& Words);

// The whole run: the screen taken, the application run until its end, the screen given back.
// Returns the program's status.
int RunDosProgram(TMakeGuard MakeGuard);

} // namespace app
