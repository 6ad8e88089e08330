// Open Astronomy Log 2.x: the targets of an observations document, each with its names and
// maybe a position in a stated unit and frame. KStars writes the same schema under its own
// namespace, with positions of date and no frame.
#include "list/format_common.h"
#include "objects/epochs.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>

namespace {

const QLatin1String oal_namespace("http://groups.google.com/group/openastronomylog");
const QLatin1String kstars_namespace("http://observation.sourceforge.net/openastronomylog");

bool to_degrees(const QString &text, const QString &unit, double &degrees)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !qIsFinite(value))
        return false;
    const QString u = unit.trimmed().toLower();
    if (u == QLatin1String("rad"))
        degrees = value * 180.0 / M_PI;
    else if (u == QLatin1String("arcsec"))
        degrees = value / 3600.0;
    else if (u == QLatin1String("arcmin"))
        degrees = value / 60.0;
    else if (u == QLatin1String("deg") || u.isEmpty())
        degrees = value;
    else
        return false;
    return true;
}

struct Target
{
    Import_object obj;
    QString ra;
    QString ra_unit;
    QString dec;
    QString dec_unit;
    QString equinox;
    bool has_frame = false;
    QString type;
    QString notes;
};

// Reads one <target> whose start the reader stands on, up to its end.
void read_target(QXmlStreamReader &xml, Target &t)
{
    t.type = xml.attributes()
                 .value(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                     QStringLiteral("type"))
                 .toString();
    // Some programs write the type without its namespace.
    if (t.type.isEmpty())
        t.type = xml.attributes().value(QStringLiteral("type")).toString();
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            --depth;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        ++depth;
        const QStringView name = xml.name();
        if (name == QLatin1String("name") || name == QLatin1String("alias")) {
            const QString text = clean_name(xml.readElementText());
            --depth;
            if (!text.isEmpty() && !t.obj.names.contains(text))
                t.obj.names << text;
        } else if (name == QLatin1String("ra") || name == QLatin1String("dec")) {
            const QString unit = xml.attributes().value(QStringLiteral("unit")).toString();
            const QString text = xml.readElementText();
            --depth;
            if (name == QLatin1String("ra")) {
                t.ra = text;
                t.ra_unit = unit;
            } else {
                t.dec = text;
                t.dec_unit = unit;
            }
        } else if (name == QLatin1String("frame")) {
            t.has_frame = true;
        } else if (name == QLatin1String("equinox")) {
            t.equinox = xml.readElementText().trimmed();
            --depth;
        } else if (name == QLatin1String("notes")) {
            t.notes = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            --depth;
        }
    }
}

enum class Kind { fixed, solar_system, moon_feature };

// What kind of target this is: OAL's solar-system types (oal:SunTargetType, oal:MoonTargetType,
// oal:PlanetTargetType, oal:MinorPlanetTargetType, oal:CometTargetType and their common base),
// and a feature of the Moon ("Copernicus"), which is no body: a Moon target by another name, or a
// target of no fixed kind and no position whose notes say it is on the Moon.
Kind kind_of(const Target &t)
{
    const QString type = t.type.toLower();
    const bool moon = type.contains(QLatin1String("moon")) || type.contains(QLatin1String("lunar"));
    if (moon) {
        const bool the_moon = t.obj.names.isEmpty()
            || t.obj.names.first().compare(QLatin1String("Moon"), Qt::CaseInsensitive) == 0
            || t.obj.names.first().compare(QStringLiteral("Луна"), Qt::CaseInsensitive) == 0;
        return the_moon ? Kind::solar_system : Kind::moon_feature;
    }
    for (const char *word : { "planet", "sun", "comet", "solarsystem", "asteroid" })
        if (type.contains(QLatin1String(word)))
            return Kind::solar_system;
    const bool fixed_type
        = type.contains(QLatin1String("deepsky")) || type.contains(QLatin1String("star"));
    static const QRegularExpression on_the_moon(
        QStringLiteral("\\b(lunar|crater|on the moon|лунн|кратер)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    if (!fixed_type && t.ra.isEmpty() && t.dec.isEmpty() && on_the_moon.match(t.notes).hasMatch())
        return Kind::moon_feature;
    return Kind::fixed;
}

} // namespace

Import_read read_oal(const QByteArray &bytes)
{
    Import_read read;
    read.format = List_format::oal;
    QXmlStreamReader xml(bytes);
    Import_list list;
    bool root_seen = false;
    bool kstars = false;
    Entry_count count(read);
    // Only the targets of <targets> are targets: an observation's <target> names one by its id.
    int in_targets = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("targets") && in_targets > 0)
            --in_targets;
        if (!xml.isStartElement())
            continue;
        if (!root_seen) {
            root_seen = true;
            const QStringView ns = xml.namespaceUri();
            if (xml.name() != QLatin1String("observations")
                || (ns != oal_namespace && ns != kstars_namespace)) {
                read.error = import_tr(QT_TRANSLATE_NOOP("ZEB_import",
                                           "XML, but not an Open Astronomy Log (root <%1>)"))
                                 .arg(import_excerpt(xml.qualifiedName().toString(), 40));
                return read;
            }
            kstars = ns == kstars_namespace;
            continue;
        }
        if (xml.name() == QLatin1String("targets")) {
            ++in_targets;
            continue;
        }
        if (xml.name() != QLatin1String("target") || in_targets == 0)
            continue;
        Entry_at at;
        if (!count.next(at, int(xml.lineNumber())))
            return read;
        Target t;
        t.obj = at.object();
        read_target(xml, t);
        if (xml.hasError())
            break;
        Import_problem problem = at.problem(t.obj.names.value(0));
        const Kind kind = kind_of(t);
        if (kind == Kind::moon_feature) {
            problem.reason = import_tr(QT_TRANSLATE_NOOP("ZEB_import",
                "a feature on the Moon: it moves with the Moon and has no fixed place"));
            list.problems << problem;
            continue;
        }
        if (kind == Kind::solar_system) {
            t.obj.moving = true;
            list.objects << t.obj;
            continue;
        }
        if (!t.ra.isEmpty() || !t.dec.isEmpty()) {
            if (!to_degrees(t.ra, t.ra_unit, t.obj.ra) || !to_degrees(t.dec, t.dec_unit, t.obj.dec)
                || t.obj.dec < -90 || t.obj.dec > 90) {
                problem.reason
                    = import_tr(QT_TRANSLATE_NOOP("ZEB_import",
                                    "position \"%1\", \"%2\" is no R.A. and Decl. in its unit"))
                          .arg(import_excerpt(t.ra, 20), import_excerpt(t.dec, 20));
                list.problems << problem;
                continue;
            }
            // Out of its range the number is a slip, not another way to write a place: 400°
            // wrapped would be another object's 40°.
            if (t.obj.ra < 0 || t.obj.ra >= 360.0) {
                problem.reason
                    = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "R.A. \"%1\" out of range"))
                          .arg(import_excerpt(t.ra, 30));
                list.problems << problem;
                continue;
            }
            t.obj.has_coords = true;
            const QString eq = t.equinox.toUpper();
            if (eq == QLatin1String("B1950")) {
                set_import_epoch(t.obj, read_epoch_text(QStringLiteral("B1950")));
            } else if (eq == QLatin1String("EQOFDATE") || (!t.has_frame && kstars)) {
                t.obj.frame = Import_frame::of_date;
            } else if (!eq.isEmpty() && eq != QLatin1String("J2000")) {
                problem.reason
                    = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "equinox \"%1\" is not known"))
                          .arg(import_excerpt(t.equinox, 20));
                list.problems << problem;
                continue;
            }
        }
        if (!t.obj.has_coords && t.obj.names.isEmpty()) {
            problem.reason
                = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "neither coordinates nor a name"));
            list.problems << problem;
            continue;
        }
        list.objects << t.obj;
    }
    if (xml.hasError()) {
        read.error
            = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "not well-formed XML at line %1: %2"))
                  .arg(xml.lineNumber())
                  .arg(xml.errorString());
        return read;
    }
    if (!root_seen) {
        read.error = import_tr(QT_TRANSLATE_NOOP("ZEB_import", "XML without any element"));
        return read;
    }
    read.lists << list;
    return read;
}
