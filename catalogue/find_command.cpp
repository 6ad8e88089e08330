#include "catalogue/find_command.h"

#include "catalogue/catalogue.h"

#include <QIODevice>

namespace {

// The answer is one line of tab-separated fields: a tab or a line break in the name given would
// shift the fields or split the line, so each becomes a blank, in the name looked up and echoed.
QString one_field(QString name)
{
    for (QChar &c : name) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return name;
}

} // namespace

int find_command(
    const QStringList &words, QTextStream &out, QTextStream &err, const QDateTime &when)
{
    const QString name = one_field(words.join(QLatin1Char(' ')));
    if (name.trimmed().isEmpty()) {
        err << "usage: zeb_obj_list --find NAME\n";
        err.flush();
        return 2;
    }
    const Catalogue_hit hit = find_in_catalogue(name, when);
    if (hit.outcome != Catalogue_hit::found) {
        err << catalogue_refusal(hit) << '\n';
        err.flush();
        return 1;
    }
    QStringList line { name, hit.ra, hit.dec, hit.epoch, hit.designation, hit.type, hit.magnitude };
    // A body of the solar system moves: an eighth field says for when its place holds.
    if (hit.solar_system)
        line << hit.moment.toString(Qt::ISODate);
    out << line.join(QLatin1Char('\t')) << '\n';
    out.flush();
    // A script that gets no line must not take the silence for an answer.
    if (out.status() != QTextStream::Ok) {
        const QIODevice *device = out.device();
        const QString why = device && !device->errorString().isEmpty()
            ? device->errorString()
            : QStringLiteral("write error");
        err << "zeb_obj_list --find: the answer could not be written: " << why << '\n';
        err.flush();
        return 3;
    }
    return 0;
}
