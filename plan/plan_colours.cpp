#include "plan/plan_colours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

std::array<int, 3> channels(const QString &colour)
{
    const uint v = QStringView(colour).mid(1).toUInt(nullptr, 16);
    return { int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff) };
}

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double plan_luminance(const QString &colour)
{
    const auto c = channels(colour);
    return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
}

double plan_lightness(const QString &colour)
{
    const double y = plan_luminance(colour);
    return y <= 216.0 / 24389.0 ? y * 24389.0 / 27.0 : 116.0 * std::cbrt(y) - 16.0;
}

double plan_contrast(const QString &a, const QString &b)
{
    const double la = plan_luminance(a) + 0.05;
    const double lb = plan_luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

QString plan_over(const QString &top, int alpha, const QString &ground)
{
    const auto t = channels(top);
    const auto g = channels(ground);
    QString name = QStringLiteral("#");
    for (int i = 0; i < 3; ++i) {
        const int c = (t[i] * alpha + g[i] * (255 - alpha) + 127) / 255;
        name += QStringLiteral("%1").arg(c, 2, 16, QLatin1Char('0'));
    }
    return name;
}

Plan_chart_colours plan_chart_colours(bool night)
{
    Plan_chart_colours c;
    if (night) {
        // Lightness about 17, 13, 9, 5 and 1.5: each stage a visible step darker than the one
        // before, the deepest near black.
        const QString sky[5] = { QStringLiteral("#481c15"), QStringLiteral("#3a1711"),
            QStringLiteral("#2d120d"), QStringLiteral("#1e0c09"), QStringLiteral("#0b0403") };
        std::copy(std::begin(sky), std::end(sky), std::begin(c.sky));
        // Dimmer than the marked curve, which takes the night text itself, yet bright enough
        // for their names to read on the names' ground.
        c.curves = QStringList { QStringLiteral("#a04a4a"), QStringLiteral("#a64a28"),
            QStringLiteral("#b8283c"), QStringLiteral("#9a4a3c"), QStringLiteral("#b03a14"),
            QStringLiteral("#a8384a"), QStringLiteral("#a04a14"), QStringLiteral("#b4302c"),
            QStringLiteral("#984a48"), QStringLiteral("#a8442c") };
        c.band = QStringLiteral("#501010");
        c.hatch = QStringLiteral("#602020");
        c.band_alpha = 90;
        c.hatch_alpha = 140;
        c.grid = QStringLiteral("#502020");
        c.grid_alpha = 160;
        c.text = QStringLiteral("#b84a4a");
        c.caption_ground = QStringLiteral("#0a0202");
        c.caption_alpha = 220;
        c.ut_text = QStringLiteral("#a04848");
        c.now_line = QStringLiteral("#b84a14");
        c.marked = QStringLiteral("#b84a4a");
        c.marked_halo = QStringLiteral("#000000");
        c.moon = QStringLiteral("#944444");
        c.fast_rotation = QStringLiteral("#b84a14");
        c.next = QStringLiteral("#b0443a");
        return c;
    }
    const QString sky[5] = { QStringLiteral("#fbf6e4"), QStringLiteral("#e2e7f2"),
        QStringLiteral("#ccd4e7"), QStringLiteral("#b6c1db"), QStringLiteral("#a2aecd") };
    std::copy(std::begin(sky), std::end(sky), std::begin(c.sky));
    c.curves = QStringList { QStringLiteral("#1f4e9a"), QStringLiteral("#a82020"),
        QStringLiteral("#1d7a33"), QStringLiteral("#7b2c8f"), QStringLiteral("#8a4a00"),
        QStringLiteral("#006d77"), QStringLiteral("#5b3a1e"), QStringLiteral("#9c1c6b"),
        QStringLiteral("#3a3a3a"), QStringLiteral("#4a6210") };
    c.band = QStringLiteral("#b42828");
    c.hatch = QStringLiteral("#962828");
    c.band_alpha = 40;
    c.hatch_alpha = 110;
    c.grid = QStringLiteral("#5a5a6e");
    c.grid_alpha = 90;
    c.text = QStringLiteral("#781414");
    c.caption_ground = QStringLiteral("#ffffff");
    c.caption_alpha = 200;
    c.ut_text = QStringLiteral("#606060");
    c.now_line = QStringLiteral("#d01010");
    c.marked = QStringLiteral("#000000");
    c.marked_halo = QStringLiteral("#fff8c0");
    c.moon = QStringLiteral("#6a6a6a");
    c.fast_rotation = QStringLiteral("#e07000");
    c.next = QStringLiteral("#0a7a0a");
    return c;
}
