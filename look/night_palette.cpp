#include "look/night_palette.h"

#include <QRegularExpression>

namespace {

bool night = false;

struct Pair
{
    const char *day;
    const char *night;
};

// Texts light enough to read on the night grounds below, grounds no brighter than a dim glow.
// Red stays the brightest text: it is what the dark-adapted eye tolerates best.
const Pair label_texts[] = {
    { "Blue", "#6070c0" },
    { "Red", "#d04040" },
    { "Yellow", "#b89a30" },
    { "Black", "#9a7070" },
};

const Pair label_backs[] = {
    { "Yellow", "#4a3c08" },
    { "Blue", "#141a5a" },
    { "White", "#3c3434" },
    { "LightCyan", "#0f3838" },
    { "LightGreen", "#123c12" },
    { "Black", "#000000" },
    { "Red", "#4c0a0a" },
    { "Lightgray", "#2a2020" },
};

template <size_t N>
QString look_up(const Pair (&table)[N], const QString &day)
{
    for (const Pair &p : table) {
        if (day.compare(QLatin1String(p.day), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(p.night);
    }
    return day;
}

} // namespace

bool night_colours()
{
    return night;
}

void set_night_colours(bool on)
{
    night = on;
}

const Night_palette &night_palette()
{
    static const Night_palette p = [] {
        Night_palette n;
        n.window = QStringLiteral("#140707");
        n.window_text = QStringLiteral("#b84a4a");
        n.base = QStringLiteral("#0c0404");
        n.alternate_base = QStringLiteral("#180808");
        n.text = QStringLiteral("#c05050");
        n.button = QStringLiteral("#221010");
        n.button_text = QStringLiteral("#b84a4a");
        n.bright_text = QStringLiteral("#e06060");
        n.highlight = QStringLiteral("#5a1818");
        n.highlighted_text = QStringLiteral("#e08070");
        n.link = QStringLiteral("#d06060");
        n.tooltip_base = QStringLiteral("#200a0a");
        n.tooltip_text = QStringLiteral("#c05050");
        n.placeholder = QStringLiteral("#6a3030");
        n.light = QStringLiteral("#3a1616");
        n.midlight = QStringLiteral("#2a1010");
        n.mid = QStringLiteral("#1a0a0a");
        n.dark = QStringLiteral("#0a0303");
        n.shadow = QStringLiteral("#000000");
        n.disabled_text = QStringLiteral("#5a2a2a");
        return n;
    }();
    return p;
}

QString night_label_text(const QString &day_colour)
{
    return look_up(label_texts, day_colour);
}

QString night_label_back(const QString &day_colour)
{
    return look_up(label_backs, day_colour);
}

QString button_text_style(bool enabled)
{
    if (night) {
        return enabled ? QStringLiteral("color: %1;").arg(night_palette().button_text)
                       : QStringLiteral("color: %1;").arg(night_palette().disabled_text);
    }
    return enabled ? QStringLiteral("color: black;") : QStringLiteral("color: gray;");
}

QString manual_in_palette(const QString &html)
{
    if (!night)
        return html;
    static const QRegularExpression colour_attribute(
        QStringLiteral("\\b(bgcolor|color)=\"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    QString shown;
    shown.reserve(html.size());
    int from = 0;
    for (auto it = colour_attribute.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool ground
            = m.captured(1).compare(QLatin1String("bgcolor"), Qt::CaseInsensitive) == 0;
        const QString day = m.captured(2);
        shown += QStringView(html).mid(from, m.capturedStart() - from);
        shown += m.captured(1) + QStringLiteral("=\"")
            + (ground ? night_label_back(day) : night_label_text(day)) + QLatin1Char('"');
        from = m.capturedEnd();
    }
    shown += QStringView(html).mid(from);
    return shown;
}

QString about_background()
{
    return night ? QStringLiteral("#1c0c08") : QStringLiteral("lightyellow");
}

Sky_colours sky_colours()
{
    if (night) {
        return { QStringLiteral("#080202"), QStringLiteral("#501818"), QStringLiteral("#301010"),
            QStringLiteral("#c04848"), QStringLiteral("#e03030"), QStringLiteral("#c08030"),
            QStringLiteral("#c05050"), QStringLiteral("#000000"), 150 };
    }
    return { QStringLiteral("White"), QStringLiteral("#000000"), QStringLiteral("#808080"),
        QStringLiteral("#000000"), QStringLiteral("Red"), QStringLiteral("Blue"),
        QStringLiteral("Black"), QStringLiteral("#ffffff"), 160 };
}
