#include "tv/core/Program.h"

namespace tv {

TApplication::TApplication(TScreenBackend& screen) : TProgram(screen) {}

TApplication::~TApplication() = default;

} // namespace tv
