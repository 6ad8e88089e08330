#include "objects/sidereal_clock.h"

#include "objects/zeb_object.h"

#include <QElapsedTimer>

#include <memory>

Sidereal_clock::Sidereal_clock()
    : clock_ms([timer = std::make_shared<QElapsedTimer>()] {
        if (!timer->isValid())
            timer->start();
        return timer->elapsed();
    })
{ }

void Sidereal_clock::estimate()
{
    estimate_sidereal_time();
    set_at = clock_ms();
}

void Sidereal_clock::take(double seconds)
{
    sidereal_time = seconds;
    set_at = clock_ms();
}

void Sidereal_clock::advance()
{
    const qint64 now = clock_ms();
    sidereal_time = sidereal_advanced(sidereal_time, now - set_at);
    set_at = now;
}
