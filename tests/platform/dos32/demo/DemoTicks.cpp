// TVTICKS.EXE [SECONDS]: the demo's busiest path, over SECONDS (default 30): a full redraw of the
// demo (every view drawn, every cell written to text memory) and a look at the keyboard and the
// mouse, again and again; then, with the screen DOS's again, the BIOS's ticks against the timer
// chip's periods (they must match within one).
#include <memory>

#include "Pit.h"

#include "Checks.h"
#include "Console.h"
#include "Demo.h"
#include "tv/dos/DosScreen.h"

namespace {
// A redraw may take longer than the timer's count takes to wrap: it is sampled where the back end
// lets interrupts in, too.
check::TPit* Sampled;
void SampleTimer() { Sampled->Sample(); }
} // namespace

int main() {
    unsigned seconds = 0;
    for (const char* c = dos32::CommandTail(); *c; ++c)
        if (*c >= '0' && *c <= '9') seconds = seconds * 10 + unsigned(*c - '0');
    auto screen = std::make_unique<tv::TDosScreen>();
    auto app = std::make_unique<demo::TDemo>(*screen, "VTRHELP.HLP");
    unsigned redraws = 0;
    auto redraw = [&](check::TPit& pit) {
        Sampled = &pit;
        dos32::SetServeHook(SampleTimer);
        screen->Invalidate();
        app->RedrawScreen();
        screen->Flush();
        tv::TEvent ev;
        screen->WaitEvent(ev, 0);
        dos32::SetServeHook(nullptr);
        ++redraws;
    };
    auto giveBack = [&] {
        app.reset();
        screen.reset();
    };
    const int status = check::CompareTicks(seconds ? seconds : 30, redraw, giveBack);
    check::PrintLine(std::to_string(redraws) + " full redraws");
    return status;
}
