#include "catalogue/find_command.h"

#include "catalogue/catalogue.h"

int find_command(
    const QStringList &words, QTextStream &out, QTextStream &err, const QDateTime &when)
{
    const QString name = words.join(QLatin1Char(' '));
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
    return 0;
}
