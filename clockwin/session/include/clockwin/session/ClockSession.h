#pragma once
// The tool's clock work, apart from any screen: the once-a-second refresh, the rollover
// simulation and its restore, the century correction, the midnights handed to DOS and the power
// driver held at the chosen state. It keeps everything that lasts from one second to the next;
// the window only turns its controls into choices and shows the readings.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "clockwin/session/Reading.h"
#include "clockwin/session/SessionTables.h"
#include "services/records/DateTimeRec.h"

namespace pc { class TMachine; }
namespace services { class TTickCounter; }

namespace session {

class TSimulationGuard;

class TClockSession {
public:
    // Takes the chip's register D as the undisturbed selection and reads the power driver.
    explicit TClockSession(pc::TMachine& M);
    ~TClockSession();

    // Asked before a start moves a clock and told of every start and restore; none on the
    // emulated PC.
    void SetGuard(TSimulationGuard* AGuard) { Guard = AGuard; }

    // The next refresh starts a simulation, or puts the real date and time back.
    void RequestSimulation() { SimulateRequested = true; }
    void RequestRestore() { RestoreRequested = true; }

    // Nothing when the DOS second has not moved since the last full refresh.
    std::optional<TReading> RefreshClock(const TChoices& Choices);
    // Moves the clocks to the eve of the chosen test, or, while simulating, only takes the choices.
    void StartSimulation(const TChoices& Choices);
    void EndSimulation();
    // Reads the tick count into the counter and passes the midnights that read took on to DOS;
    // keeps a simulation's real time while the refresh pauses.
    void FeedTickCounter();
    // Every clock of the machine was just moved by Ns at once, as a time daemon sets a PC: the
    // real time moved with them, so a simulation's counter takes the move as time passed, and the
    // next refresh reads the moved clocks at once.
    void ClocksMoved(int64_t Ns);

    // The power item that stands for the driver's state as construction read it.
    uint16_t FirstPowerItem() const { return InitialPowerItem; }

    bool IsSimulating() const { return Simulating; }
    bool SimulationPending() const { return SimulateRequested; }
    bool RestorePending() const { return RestoreRequested; }
    uint16_t LastDosSecond() const { return LastSecond; }
    uint16_t Readings() const { return CmosReadings; }
    int16_t Test() const { return SelectedTest; }
    const services::TTimeRec& SimulatedTime() const { return SimTime; }
    const services::TDateRec& Saved() const { return SavedDate; }
    uint8_t DriverState() const { return PowerState; }
    const services::TTickCounter& Ticks() const { return *TickCounter; }
    // Only for a test that starts the disturbance count near its end.
    void SetReadings(uint16_t N) { CmosReadings = N; }

private:
    void InitTestTables();
    void InitPowerState();
    void CorrectCentury(bool Wanted, uint8_t Year, uint8_t Century);
    uint16_t SynchronisePower(uint16_t Choice);
    void PassMidnightsToDos();

    pc::TMachine& Machine;
    TSimulationGuard* Guard = nullptr;

    // The refresh state.
    services::TDateRec DosDate{}, BiosDate{};
    services::TTimeRec DosTime{}, BiosTime{};
    uint16_t LastSecond = 0;
    uint8_t CmosSnapshot = 0;
    uint16_t CmosReadings = 0;
    std::unique_ptr<services::TTickCounter> TickCounter;

    // The simulation state.
    bool SimulateRequested = false;
    bool RestoreRequested = false;
    bool ChangeDosDate = false;
    bool Simulating = false;
    std::array<services::TDateRec, 9> TestDates{};  // entries 0 to 6 used
    services::TTimeRec SimTime{};
    int16_t SelectedTest = 0;
    services::TDateRec SavedDate{};

    // The power driver's state as last read, and the item construction found for it.
    uint8_t PowerState = 0;
    uint16_t InitialPowerItem = ItemNotInstalled;
};

} // namespace session
