// Any text to the coordinate readers, any double to the formatters and to the horizontal
// conversion: nothing may crash, and what is printed or computed keeps its documented shape.
#include "objects/zeb_object.h"

#include <QRegularExpression>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Seventeen significant digits identify a double exactly, and the abort makes the fuzzer report
// the input.
void fail(const char *what, double value, const QString &text)
{
    std::fprintf(stderr, "%s: %.17g -> '%s'\n", what, value, text.toUtf8().constData());
    std::abort();
}

// Takes eight bytes off the front and moves the caller's pointer and size past them. With fewer
// left it returns 0 and moves nothing: 20 bytes fill x and y, and st stays 0. The copy avoids
// reading a double at an unaligned address.
double take_double(const uint8_t *&data, size_t &size)
{
    double value = 0;
    if (size >= sizeof value) {
        std::memcpy(&value, data, sizeof value);
        data += sizeof value;
        size -= sizeof value;
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QRegularExpression ra_shape(
        QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]\\.[0-9][0-9]$"));
    static const QRegularExpression dec_shape(
        QStringLiteral("^[+-][0-9]{2,3}:[0-5][0-9]:[0-5][0-9]\\.[0-9]$"));

    // The whole input is read as text before take_double() moves data, so the same bytes serve
    // both as text and as numbers.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const double ra = ra_from_text(text);
    const double dec = dec_from_text(text);
    // A text without any digit can only read as zero.
    if (!text.contains(QRegularExpression(QStringLiteral("[0-9]"))) && (ra != 0 || dec != 0))
        fail("value read from a text without digits", ra, text);

    const double x = take_double(data, size);
    const double y = take_double(data, size);
    const double st = take_double(data, size);

    for (double value : { x, y, ra, dec }) {
        const QString ra_text = ra_to_text(value);
        const QString dec_text = dec_to_text(value);
        // Infinities, NaN and values below -86400 skip this shape check, but the length limit
        // below still holds for them.
        if (std::isfinite(value) && value >= -86400 && !ra_shape.match(ra_text).hasMatch())
            fail("ra_to_text", value, ra_text);
        if (std::isfinite(value) && !dec_shape.match(dec_text).hasMatch())
            fail("dec_to_text", value, dec_text);
        if (ra_text.size() > 40 || dec_text.size() > 40)
            fail("formatter output too long", value, ra_text + dec_text);
    }

    if (std::isfinite(st)) {
        // Gives a value from 0 to below 86400: -90000 leaves -3600, then 3600.
        sidereal_time = std::fabs(std::fmod(st, 86400.0));
        double a = 0, z = 0;
        if (std::isfinite(x) && std::isfinite(y) && std::fabs(x) < 1e12 && std::fabs(y) < 1e12) {
            to_horizontal(x, y, a, z);
            // The limit is 180 * 3600 with a little room for rounding. Finiteness is tested
            // separately because a NaN makes each of the range comparisons false and would pass
            // them.
            if (!std::isfinite(a) || !std::isfinite(z) || z < 0 || z > 648000.0001
                || std::fabs(a) > 648000.0001)
                fail(
                    "to_horizontal", x, QString::number(a) + QLatin1Char(' ') + QString::number(z));
        }
    }
    return 0;
}
