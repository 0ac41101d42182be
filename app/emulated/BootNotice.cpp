/*
 * Turns a clamped boot into one line of text, with the host's time and the emulated PC's start
 * written in the same form.
 */
#include "app/emulated/BootNotice.h"

#include <cstdio>

namespace app {

namespace {
std::string DateAndTime(const pc::TCivilTime& T) {
    // A date with a four-digit year takes 19 characters and the null; snprintf cuts anything too
    // long.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", T.Year, T.Month, T.Day, T.Hour, T.Minute,
                  T.Second);
    return text;
}
} // namespace

std::string ClampedBootNotice(const pc::TLocalInstant& System, const pc::TPcConfig& Config) {
    if (!Config.BootClamped) return {};
    return "vantoro1: the host's clock (" + DateAndTime(System.Time) +
           ") is outside the years DOS can hold; the emulated PC started at " + DateAndTime(Config.Boot);
}

} // namespace app
