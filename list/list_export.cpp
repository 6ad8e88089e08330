#include "list/list_export.h"

#include "list/list_import.h"
#include "objects/epochs.h"
#include "objects/zeb_object.h"

#include <QFileInfo>

#include <erfa.h>
#include <erfam.h>

namespace {

// How far the object a name finds may lie from the row's place and still be the row's object:
// wider than a catalogue's place of a large nebula is from an observer's, far narrower than the
// distance to any other object of the same name.
constexpr double names_far_arcmin = 1.0;

} // namespace

List_format export_format_of(const QString &path, List_format chosen)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    List_format said = List_format::none;
    for (const List_format format : export_formats()) {
        if (!format_suffixes(format).contains(suffix))
            continue;
        // A suffix that several formats share says none of them.
        if (said != List_format::none)
            return chosen;
        said = format;
    }
    return said == List_format::none ? chosen : said;
}

QVector<Export_object> export_objects(const QList<ZEB_object *> &records, const QStringList &rows)
{
    QVector<Export_object> out;
    out.reserve(records.size());
    for (int i = 0; i < records.size(); ++i) {
        const ZEB_object *rec = records.at(i);
        Export_object o;
        o.comment = rec->empty;
        o.name = rec->name;
        // A comment's text is its row's, without the sign that makes it one.
        if (o.comment) {
            QString text = rows.value(i).trimmed();
            while (text.startsWith(QLatin1Char('#')))
                text.remove(0, 1);
            o.name = text.trimmed();
        }
        if (!o.comment) {
            o.ra_given = rec->ra / 240.0;
            o.dec_given = rec->dec / 3600.0;
            o.ra = o.ra_given;
            o.dec = o.dec_given;
            const Epoch_text epoch = read_epoch_text(rec->epoch_text);
            o.epoch_refused = !epoch.is_year() && epoch.kind != Epoch_text::empty;
            o.epoch_text = epoch.kind == Epoch_text::empty ? QStringLiteral("2000.0")
                                                           : rec->epoch_text.simplified();
            if (epoch.is_year()) {
                o.epoch = epoch.year;
                o.b1950 = epoch.kind == Epoch_text::besselian && epoch.year == 1950.0;
                // A bare year where it reads back as the same epoch, else with its letter.
                const QString bare = QString::number(epoch.year, 'f', 1);
                o.epoch_text = read_epoch_text(bare).kind == epoch.kind ? bare : epoch_words(epoch);
                precess_to_j2000(epoch, o.ra, o.dec);
            }
        }
        out << o;
    }
    return out;
}

Export_result export_list(List_format format, const QVector<Export_object> &objects,
    const QString &list_name, const QString &created, const Name_resolver &resolve)
{
    Export_result result;
    // An object whose epoch is no year has no known frame: it is not written, and its row says
    // so where the format keeps comments.
    QVector<Export_object> kept = objects;
    QVector<Import_problem> refused;
    for (int i = 0; i < kept.size(); ++i) {
        Export_object &o = kept[i];
        if (o.comment || !o.epoch_refused)
            continue;
        const QString reason
            = import_tr(QT_TRANSLATE_NOOP(
                            "ZEB_import", "not written: the epoch \"%1\" is no year from %2 to %3"))
                  .arg(import_excerpt(o.epoch_text, 20))
                  .arg(epoch_first_year)
                  .arg(epoch_last_year);
        refused << Import_problem { 0, i + 1, import_excerpt(o.name), reason };
        o.comment = true;
        o.name += QStringLiteral(" \u2013 ") + reason;
    }
    Export_written written;
    bool names_only = false;
    bool j2000_only = false;
    switch (format) {
    case List_format::stellarium:
        written = write_stellarium(kept, list_name, QString(), created);
        j2000_only = true;
        break;
    case List_format::skysafari:
        names_only = true;
        break;
    case List_format::csv:
        written = write_csv(kept);
        break;
    case List_format::names:
        written = write_names(kept);
        names_only = true;
        break;
    case List_format::keck:
        written = write_keck(kept);
        j2000_only = true;
        break;
    default:
        return result;
    }
    // Read back, a list of names finds each object by its name: what the lookup does not find,
    // or finds elsewhere, would not come back to its place.
    QVector<Import_problem> lost;
    QVector<Export_names> found(objects.size());
    for (int i = 0; names_only && resolve && i < objects.size(); ++i) {
        const Export_object &o = kept.at(i);
        const QString name = clean_name(o.name);
        if (o.comment || name.isEmpty())
            continue;
        const Name_found hit = resolve(name);
        if (!hit.found) {
            lost << Import_problem { 0, i + 1, import_excerpt(o.name),
                import_tr(
                    QT_TRANSLATE_NOOP("ZEB_import",
                        "not found by this name here: read back, the list would lose it (%1)"))
                    .arg(hit.reason) };
            continue;
        }
        double a[3];
        double b[3];
        eraS2c(o.ra * ERFA_DD2R, o.dec * ERFA_DD2R, a);
        eraS2c(hit.ra * ERFA_DD2R, hit.dec * ERFA_DD2R, b);
        const double away = eraSepp(a, b) * ERFA_DR2D * 60.0;
        if (away > names_far_arcmin) {
            lost << Import_problem { 0, i + 1, import_excerpt(o.name),
                import_tr(
                    QT_TRANSLATE_NOOP("ZEB_import",
                        "this name finds an object %1 arc minutes from the row's place: read back, "
                        "the list would put it there"))
                    .arg(QString::number(away, 'f', 1)) };
            continue;
        }
        found[i] = Export_names { hit.designation, hit.names };
    }
    if (format == List_format::skysafari)
        written = write_skysafari(kept, found);
    result.data = written.data;
    result.notes = refused + lost;
    for (const Import_problem &p : qAsConst(written.dropped)) {
        // A refused object's row is told once, with its reason.
        if (p.entry < 1 || p.entry > objects.size() || !objects.at(p.entry - 1).epoch_refused)
            result.notes << p;
    }
    int row = 0;
    for (const Export_object &o : objects) {
        ++row;
        if (o.comment) {
            ++result.comments;
            continue;
        }
        if (o.epoch_refused)
            continue;
        ++result.objects;
        const bool other_epoch = o.epoch_text != QLatin1String("2000.0");
        const bool keck_keeps = format == List_format::keck && o.b1950;
        if (j2000_only && other_epoch && !keck_keeps) {
            result.notes << Import_problem { 0, row, import_excerpt(o.name),
                import_tr(QT_TRANSLATE_NOOP("ZEB_import", "epoch %1 precessed to J2000"))
                    .arg(o.epoch_text) };
        }
    }
    if (names_only && result.objects > 0) {
        result.notes.prepend(Import_problem { 0, 0, QString(),
            import_tr(QT_TRANSLATE_NOOP("ZEB_import",
                          "objects written by name only: %1; the format holds no coordinates, the "
                          "program that reads it finds them by name"))
                .arg(result.objects) });
    }
    std::stable_sort(result.notes.begin(), result.notes.end(),
        [](const Import_problem &a, const Import_problem &b) { return a.entry < b.entry; });
    return result;
}

QString export_summary(const Export_result &result)
{
    return import_tr(QT_TRANSLATE_NOOP("ZEB_import", "%1 objects written, %2 notes"))
        .arg(result.objects)
        .arg(result.notes.size());
}

QString export_report_text(
    const QString &file_name, List_format format, const Export_result &result)
{
    QStringList out;
    out << file_name << format_name(format) << export_summary(result);
    if (!result.notes.isEmpty()) {
        out << QString();
        for (const Import_problem &p : result.notes) {
            if (p.entry == 0) {
                out << p.reason;
                continue;
            }
            out << import_tr(QT_TRANSLATE_NOOP("ZEB_import", "row %1: \"%2\": %3"))
                       .arg(p.entry)
                       .arg(p.text, p.reason);
        }
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
