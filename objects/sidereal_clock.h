#pragma once

#include <QtGlobal>

#include <functional>

// The one writer of the global sidereal_time: the estimate from the computer's clock, the value a
// state reply reports, and the value moved on by the computer's clock between them. Whatever set
// the value last, the clock moves it on from that moment, so that no caller has to remember to
// restart it. Everyone else only reads sidereal_time.
class Sidereal_clock
{
public:
    Sidereal_clock();

    // From the computer's clock and zone (estimate_sidereal_time).
    void estimate();
    // A value reported by the control service, in seconds of time.
    void take(double seconds);
    // Moved on by the time the computer's clock ran since the value was last set or moved.
    void advance();

    // Milliseconds of a steady clock: a change of the computer's date or zone does not jump the
    // sky. A member, so that a test can run it.
    std::function<qint64()> clock_ms;

private:
    qint64 set_at = 0;
};
