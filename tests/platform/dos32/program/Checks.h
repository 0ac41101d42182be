#pragma once
// The test program's runs, one per command word; each prints its lines and gives its status.

#include <functional>
#include <string>

namespace check {

int RunChecks(const std::string& tail);
int RunTicks(unsigned seconds);
class TPit;
// Runs step until `seconds` have passed by the timer chip (sampled around each step, which must
// stay under half a tick), then `after` (may be empty), then prints the BIOS's ticks against the
// chip's periods and gives 0 when they match within one.
int CompareTicks(unsigned seconds, const std::function<void(TPit&)>& step, const std::function<void()>& after);
int RunKeys();
int RunCriticalError();
int RunNmi();
int RunBench(unsigned calls);

// Set by a static object's constructor, so that the checks see it ran before main.
extern bool StaticConstructed;

} // namespace check
