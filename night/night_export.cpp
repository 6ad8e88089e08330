#include "night/night_export.h"

#include "objects/site.h"
#include "objects/zeb_object.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

bool ends_tracking(const Log_entry &e)
{
    if (e.kind == Log_kind::command)
        return e.command != QLatin1String("Send"); // Send only loads the object; it moves nothing
    return e.kind == Log_kind::stop || e.kind == Log_kind::host || e.kind == Log_kind::settled;
}

QString csv_cell(const QString &text)
{
    QString t = text;
    if (!t.isEmpty()) {
        // A number or a coordinate ("-05:10:00") stays as it is, to be read as one.
        static const QRegularExpression numeric(QStringLiteral("^[+-]?[0-9][0-9:.]*$"));
        const QChar c = t.front();
        if ((c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r')
            && !numeric.match(t).hasMatch())
            t.prepend(u'\'');
    }
    if (t.contains(u',') || t.contains(u'"') || t.contains(u'\n')) {
        t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        t = u'"' + t + u'"';
    }
    return t;
}

QString iso(const QDateTime &t)
{
    return t.toUTC().toString(Qt::ISODate);
}

} // namespace

QVector<Night_observation> night_observations(const QVector<Log_entry> &entries)
{
    QVector<Night_observation> out;
    bool open = false;
    for (const Log_entry &e : entries) {
        if (open && ends_tracking(e)) {
            out.last().end = e.utc;
            open = false;
        }
        if (e.kind == Log_kind::settled) {
            Night_observation o;
            o.name = e.object;
            o.ra = e.ra;
            o.dec = e.dec;
            o.begin = e.utc;
            out << o;
            open = true;
        } else if (e.kind == Log_kind::flag && !out.isEmpty() && open) {
            out.last().flagged = true;
        } else if ((e.kind == Log_kind::note || e.kind == Log_kind::lost) && open) {
            out.last().remarks << e.text;
        } else if (e.kind == Log_kind::mode && open && e.text != QLatin1String("Tracking")
            && e.text != QLatin1String("Correction")) {
            // Stopped by hand or by the service: the object is no longer tracked.
            out.last().end = e.utc;
            open = false;
        }
    }
    if (open && !entries.isEmpty())
        out.last().end = entries.last().utc;
    return out;
}

Night_summary night_summary(const QVector<Log_entry> &entries)
{
    Night_summary s;
    const QVector<Night_observation> obs = night_observations(entries);
    QSet<QString> names;
    for (const Night_observation &o : obs) {
        names.insert(o.name);
        s.tracking_seconds += std::max<qint64>(0, o.begin.secsTo(o.end));
    }
    s.objects = names.size();
    for (const Log_entry &e : entries) {
        switch (e.kind) {
        case Log_kind::lost: {
            s.lost_minutes += e.text.section(u' ', 0, 0).toInt();
            const QString why = e.text.section(u' ', 2);
            if (!why.isEmpty())
                s.lost_reasons << why;
            break;
        }
        case Log_kind::flag:
            ++s.flags;
            break;
        case Log_kind::refused:
            ++s.refused;
            break;
        case Log_kind::gap:
            ++s.gaps;
            break;
        default:
            break;
        }
    }
    return s;
}

QByteArray night_csv(const QVector<Log_entry> &entries)
{
    QString out = QStringLiteral("utc,site,kind,command,object,ra,dec,epoch,offsets,text\r\n");
    for (const Log_entry &e : entries) {
        const QStringList fields = log_line_text(e).split(u'\t');
        QStringList cells;
        for (const QString &f : fields)
            cells << csv_cell(f);
        out += cells.join(u',') + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

QByteArray night_oal(const QVector<Log_entry> &entries)
{
    const QVector<Night_observation> obs = night_observations(entries);
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    const QString oal = QStringLiteral("http://groups.google.com/group/openastronomylog");
    const QString xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
    x.writeNamespace(oal, QStringLiteral("oal"));
    x.writeNamespace(xsi, QStringLiteral("xsi"));
    x.writeStartElement(oal, QStringLiteral("observations"));
    x.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));

    x.writeStartElement(QStringLiteral("observers"));
    x.writeStartElement(QStringLiteral("observer"));
    x.writeAttribute(QStringLiteral("id"), QStringLiteral("observer"));
    x.writeTextElement(QStringLiteral("name"), QStringLiteral("ZEB"));
    x.writeTextElement(QStringLiteral("surname"), QStringLiteral("observer"));
    x.writeEndElement();
    x.writeEndElement();

    const ZEB_site &site = zeb_site();
    x.writeStartElement(QStringLiteral("sites"));
    x.writeStartElement(QStringLiteral("site"));
    x.writeAttribute(QStringLiteral("id"), QStringLiteral("site"));
    x.writeTextElement(QStringLiteral("name"), QStringLiteral("ZEB"));
    x.writeStartElement(QStringLiteral("longitude"));
    x.writeAttribute(QStringLiteral("unit"), QStringLiteral("deg"));
    x.writeCharacters(QString::number(site.longitude_deg, 'f', 6));
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("latitude"));
    x.writeAttribute(QStringLiteral("unit"), QStringLiteral("deg"));
    x.writeCharacters(QString::number(site.latitude_deg, 'f', 6));
    x.writeEndElement();
    x.writeTextElement(QStringLiteral("timezone"), QString::number(site.utc_offset_minutes));
    x.writeEndElement();
    x.writeEndElement();

    x.writeStartElement(QStringLiteral("sessions"));
    if (!entries.isEmpty()) {
        x.writeStartElement(QStringLiteral("session"));
        x.writeAttribute(QStringLiteral("id"), QStringLiteral("night"));
        x.writeTextElement(QStringLiteral("begin"), iso(entries.first().utc));
        x.writeTextElement(QStringLiteral("end"), iso(entries.last().utc));
        x.writeTextElement(QStringLiteral("site"), QStringLiteral("site"));
        x.writeEndElement();
    }
    x.writeEndElement();

    // One target per object, however often it was observed: the list it reads back as holds
    // each object once.
    QVector<int> target_of(obs.size());
    QVector<int> first_of_target;
    for (int i = 0; i < obs.size(); ++i) {
        int t = 0;
        while (t < first_of_target.size() && obs[first_of_target[t]].name != obs[i].name)
            ++t;
        if (t == first_of_target.size())
            first_of_target << i;
        target_of[i] = t;
    }
    x.writeStartElement(QStringLiteral("targets"));
    for (int t = 0; t < first_of_target.size(); ++t) {
        const Night_observation &o = obs[first_of_target[t]];
        x.writeStartElement(QStringLiteral("target"));
        x.writeAttribute(QStringLiteral("id"), QStringLiteral("t%1").arg(t + 1));
        x.writeAttribute(xsi, QStringLiteral("type"), QStringLiteral("oal:starTargetType"));
        x.writeTextElement(QStringLiteral("observer"), QStringLiteral("observer"));
        x.writeTextElement(QStringLiteral("name"), o.name);
        if (!o.ra.isEmpty() && !o.dec.isEmpty()) {
            x.writeStartElement(QStringLiteral("position"));
            x.writeStartElement(QStringLiteral("ra"));
            x.writeAttribute(QStringLiteral("unit"), QStringLiteral("deg"));
            x.writeCharacters(QString::number(ra_from_text(o.ra) / 240.0, 'f', 7));
            x.writeEndElement();
            x.writeStartElement(QStringLiteral("dec"));
            x.writeAttribute(QStringLiteral("unit"), QStringLiteral("deg"));
            x.writeCharacters(QString::number(dec_from_text(o.dec) / 3600.0, 'f', 7));
            x.writeEndElement();
            x.writeEndElement();
            x.writeStartElement(QStringLiteral("frame"));
            x.writeTextElement(QStringLiteral("origin"), QStringLiteral("geo"));
            x.writeTextElement(QStringLiteral("equinox"), QStringLiteral("J2000"));
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndElement();

    x.writeStartElement(QStringLiteral("scopes"));
    x.writeStartElement(QStringLiteral("scope"));
    x.writeAttribute(QStringLiteral("id"), QStringLiteral("zeb"));
    x.writeAttribute(xsi, QStringLiteral("type"), QStringLiteral("oal:scopeType"));
    x.writeTextElement(QStringLiteral("model"), QStringLiteral("ZEB"));
    x.writeEndElement();
    x.writeEndElement();
    x.writeEmptyElement(QStringLiteral("eyepieces"));
    x.writeEmptyElement(QStringLiteral("lenses"));
    x.writeEmptyElement(QStringLiteral("filters"));
    x.writeEmptyElement(QStringLiteral("imagers"));

    for (int i = 0; i < obs.size(); ++i) {
        const Night_observation &o = obs[i];
        x.writeStartElement(QStringLiteral("observation"));
        x.writeAttribute(QStringLiteral("id"), QStringLiteral("o%1").arg(i + 1));
        x.writeTextElement(QStringLiteral("observer"), QStringLiteral("observer"));
        x.writeTextElement(QStringLiteral("site"), QStringLiteral("site"));
        x.writeTextElement(QStringLiteral("session"), QStringLiteral("night"));
        x.writeTextElement(QStringLiteral("target"), QStringLiteral("t%1").arg(target_of[i] + 1));
        x.writeTextElement(QStringLiteral("begin"), iso(o.begin));
        if (o.end.isValid())
            x.writeTextElement(QStringLiteral("end"), iso(o.end));
        x.writeTextElement(QStringLiteral("scope"), QStringLiteral("zeb"));
        QStringList remarks = o.remarks;
        if (o.flagged)
            remarks.prepend(
                QStringLiteral("flagged: the telescope tracked away from the sent place"));
        x.writeStartElement(QStringLiteral("result"));
        x.writeAttribute(xsi, QStringLiteral("type"), QStringLiteral("oal:findingsType"));
        x.writeTextElement(QStringLiteral("description"),
            remarks.isEmpty() ? QStringLiteral("tracked") : remarks.join(QStringLiteral("; ")));
        x.writeEndElement();
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}
