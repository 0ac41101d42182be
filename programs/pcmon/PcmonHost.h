#pragma once
// pcmon --host: the script on the Linux machine pcmon runs on, with vantoro1-host's rights, lock and
// journal. Termination requests (SIGINT, SIGTERM, SIGHUP, SIGQUIT) are held for the whole run and
// seen between lines and during waits: the real time goes back first, then the process ends as
// that signal would. The terminal's stops (SIGTSTP, SIGTTIN, SIGTTOU) act between lines while the
// clocks are real and wait while they are changed. Without Keep the real time goes back at the end
// and after a bad line too, with the chip's control and alarm registers as the run found them.

#include <iosfwd>

namespace pc::host {

// pcmon's status: 0, 1 (a missing right, the lock held, no ports or device; or the script or the
// output failed), 2 (a bad line), 3 (a clock could not be put back, or a termination request), 4
// (where it would be 0: the real time is back, but the journal could not be removed).
int RunPcmonOnHost(std::istream& In, std::ostream& Out, std::ostream& Err, bool Keep);

} // namespace pc::host
