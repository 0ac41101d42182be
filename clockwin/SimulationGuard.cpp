#include "clockwin/SimulationGuard.h"

TSimulationGuard& NoSimulationGuard() {
    static TSimulationGuard guard;
    return guard;
}
