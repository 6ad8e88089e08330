#include "list/list_formats.h"

#include "objects/coordinate_forms.h"
#include "objects/zeb_object.h"

#include <QCoreApplication>

QString import_excerpt(const QString &text, int width)
{
    QString shown = clean_name(text.left(width + 1));
    if (shown.size() > width)
        shown = shown.left(width) + QStringLiteral("\u2026");
    return shown;
}

QString clean_name(const QString &name)
{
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
    bool ok = false;
    value = t.toDouble(&ok);
    return ok && qIsFinite(value);
}

QString say(const char *text)
{
    return QCoreApplication::translate("ZEB_import", text);
}

} // namespace

bool read_ra_value(const QString &text, bool decimal_hours, double &degrees, QString &reason)
{
    double value = 0;
    if (decimal_number(text, value)) {
        if (decimal_hours)
            value *= 15.0;
        if (value < 0 || value >= 360.0) {
            reason = say(QT_TRANSLATE_NOOP("ZEB_import", "R.A. \"%1\" out of range"))
                         .arg(import_excerpt(text, 30));
            return false;
        }
        degrees = value;
        return true;
    }
    const Coord_reading r = read_ra_form(text);
    if (!r.ok) {
        reason = say(QT_TRANSLATE_NOOP("ZEB_import", "R.A. \"%1\": %2"))
                     .arg(import_excerpt(text, 30), r.reason);
        return false;
    }
    degrees = ra_from_text(r.text) / 240.0;
    return true;
}

bool read_dec_value(const QString &text, double &degrees, QString &reason)
{
    double value = 0;
    if (decimal_number(text, value)) {
        if (value < -90.0 || value > 90.0) {
            reason = say(QT_TRANSLATE_NOOP("ZEB_import", "Decl. \"%1\" out of range"))
                         .arg(import_excerpt(text, 30));
            return false;
        }
        degrees = value;
        return true;
    }
    const Coord_reading r = read_dec_form(text);
    if (!r.ok) {
        reason = say(QT_TRANSLATE_NOOP("ZEB_import", "Decl. \"%1\": %2"))
                     .arg(import_excerpt(text, 30), r.reason);
        return false;
    }
    degrees = dec_from_text(r.text) / 3600.0;
    return true;
}
