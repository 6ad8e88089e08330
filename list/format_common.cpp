#include "list/format_common.h"

#include "objects/coordinate_forms.h"
#include "objects/epochs.h"
#include "objects/zeb_object.h"

#include <QCoreApplication>

#include <charconv>
#include <system_error>

QString import_excerpt(const QString &text, int width)
{
    QString shown = clean_name(text.left(width + 1));
    if (shown.size() > width)
        shown = shown.left(width) + QStringLiteral("\u2026");
    return shown;
}

QString clean_name(const QString &name)
{
    // Nearly every name is clean already: one look at each character, no copy.
    bool clean
        = !name.isEmpty() && name.front() != QLatin1Char(' ') && name.back() != QLatin1Char(' ');
    for (int i = 0; clean && i < name.size(); ++i) {
        const ushort u = name.at(i).unicode();
        if (u < 0x80)
            clean = u > 0x20 || (u == 0x20 && name.at(i - 1).unicode() != 0x20);
        else
            clean = !name.at(i).isSpace() && name.at(i).category() != QChar::Other_Control
                && name.at(i).category() != QChar::Other_Format;
    }
    if (clean || name.isEmpty())
        return name;
    // Control characters would break the row of the list or the report's line.
    QString out;
    out.reserve(name.size());
    for (const QChar c : name)
        out += (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            ? QChar(QLatin1Char(' '))
            : c;
    return out.simplified();
}

namespace {

// "-" or nothing, digits, and a point followed by digits or nothing: ASCII only.
bool plain_decimal(const QString &text)
{
    int i = 0;
    const int n = text.size();
    const auto digits = [&] {
        const int from = i;
        while (i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'))
            ++i;
        return i > from;
    };
    if (i < n && text.at(i) == QLatin1Char('-'))
        ++i;
    if (!digits())
        return false;
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        if (!digits())
            return false;
    }
    return i == n;
}

bool decimal_number(const QString &text, double &value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // A plain decimal number; a blank, ':' or a unit sign makes it sexagesimal.
    for (const QChar c : t) {
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('+') || c == QLatin1Char('-')
                || c == QLatin1Char('e') || c == QLatin1Char('E')))
            return false;
    }
    // The plain form ("83.8220833", "-5.39") is read directly: the toolkit's conversion goes
    // through its locale's machinery, which a long list pays for twice a line. Both round
    // correctly, so both give the same value; short enough, it is never out of range.
    char plain[32];
    const int n = t.size();
    if (n < int(sizeof plain) && plain_decimal(t)) {
        for (int i = 0; i < n; ++i)
            plain[i] = char(t.at(i).unicode());
        const std::from_chars_result r = std::from_chars(plain, plain + n, value);
        if (r.ec == std::errc() && r.ptr == plain + n)
            return true;
    }
    bool ok = false;
    value = t.toDouble(&ok);
    return ok && qIsFinite(value);
}

} // namespace

bool read_ra_value(const QString &text, bool decimal_hours, double &degrees, QString &reason)
{
    double value = 0;
    if (decimal_number(text, value)) {
        if (decimal_hours)
            value *= 15.0;
        if (value < 0 || value >= 360.0) {
            reason = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "R.A. \"%1\" out of range"))
                         .arg(import_excerpt(text, 30));
            return false;
        }
        degrees = value;
        return true;
    }
    QString why;
    if (read_sexagesimal_degrees(text, false, degrees, why))
        return true;
    reason = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "R.A. \"%1\": %2"))
                 .arg(import_excerpt(text, 30), why);
    return false;
}

bool read_dec_value(const QString &text, double &degrees, QString &reason)
{
    double value = 0;
    if (decimal_number(text, value)) {
        if (value < -90.0 || value > 90.0) {
            reason = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "Decl. \"%1\" out of range"))
                         .arg(import_excerpt(text, 30));
            return false;
        }
        degrees = value;
        return true;
    }
    QString why;
    if (read_sexagesimal_degrees(text, true, degrees, why))
        return true;
    reason = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "Decl. \"%1\": %2"))
                 .arg(import_excerpt(text, 30), why);
    return false;
}

void set_import_epoch(Import_object &obj, const Epoch_text &epoch)
{
    obj.frame = Import_frame::j2000;
    obj.frame_year = 2000.0;
    obj.pm_epoch = 2000.0;
    if (!epoch.is_year() || epoch.is_j2000())
        return;
    obj.frame = epoch.kind == Epoch_text::besselian ? Import_frame::fk4 : Import_frame::julian;
    obj.frame_year = epoch.year;
    obj.pm_epoch = epoch.julian_year();
}

bool set_import_epoch(Import_object &obj, const QString &text, QString &reason)
{
    const Epoch_text epoch = read_epoch_text(text);
    switch (epoch.kind) {
    case Epoch_text::empty:
    case Epoch_text::julian:
    case Epoch_text::besselian:
        set_import_epoch(obj, epoch);
        return true;
    case Epoch_text::not_a_year:
        reason = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "epoch \"%1\" is no year"))
                     .arg(import_excerpt(text, 20));
        return false;
    case Epoch_text::out_of_range:
        reason = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "epoch \"%1\" is not from %2 to %3"))
                     .arg(import_excerpt(text, 20))
                     .arg(epoch_first_year)
                     .arg(epoch_last_year);
        return false;
    }
    return false;
}

Import_problem comment_not_written(int row, const QString &comment)
{
    return Import_problem { 0, row, import_excerpt(comment),
        import_tr(QT_TRANSLATE_NOOP("ZEB_import", "comment not written: the format has none")) };
}

bool comment_or_blank(QStringView line, QStringView signs)
{
    const QStringView text = line.trimmed();
    return text.isEmpty() || signs.indexOf(text.front()) >= 0;
}

QString too_many_objects()
{
    return import_tr(
        QT_TRANSLATE_NOOP("ZEB_import", "more than %1 objects: too many for an observing list"))
        .arg(import_max_objects);
}

QString import_tr(const char *text)
{
    return QCoreApplication::translate("ZEB_import", text);
}
