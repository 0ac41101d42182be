#pragma once
// The test program's runs, one per command word; each prints its lines and gives its status.

#include <string>

namespace check {

int RunChecks(const std::string& tail);
int RunTicks(unsigned seconds);
int RunKeys();
int RunCriticalError();
int RunNmi();
int RunBench(unsigned calls);

// Set by a static object's constructor, so that the checks see it ran before main.
extern bool StaticConstructed;

} // namespace check
