// How far the name look-up reaches, by group, against lists it can be measured by: the Messier
// and Caldwell numbers, OpenNGC's NGC and IC rows, the common names of OpenNGC, Southern Stars and
// d3-celestial, d3-celestial's star names and designations (English and Russian) for the stars the
// catalogue holds, and the bright-star data's HR, HD, HIP and SAO numbers. A name counts as
// reached when it finds the same object as the list's designation does.
//
//   catalogue_reach SOURCE_DIR      (../shared/data/catalogues)
#include "catalogue/catalogue.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <cstdio>

namespace {

struct Tally
{
    int asked = 0;
    int reached = 0;
    QStringList missed;
};

QMap<QString, Tally> tallies;
const QDateTime when(QDate(2000, 1, 1), QTime(12, 0), Qt::UTC);

QString designation_of(const QString &name)
{
    const Catalogue_hit hit = find_in_catalogue(name, when);
    return hit.outcome == Catalogue_hit::found || hit.outcome == Catalogue_hit::non_existent
        ? hit.designation
        : QString();
}

void count(const QString &group, const QString &name, const QString &designation)
{
    Tally &t = tallies[group];
    ++t.asked;
    if (!designation.isEmpty() && designation_of(name) == designation)
        ++t.reached;
    else
        t.missed << name;
}

void count_found(const QString &group, const QString &name)
{
    Tally &t = tallies[group];
    ++t.asked;
    if (find_in_catalogue(name, when).outcome == Catalogue_hit::found)
        ++t.reached;
    else if (t.missed.size() < 12)
        t.missed << name;
}

QString plain(QString s)
{
    s.replace(QChar(0x2009), ' ');
    s.replace(QChar(0x200e), QString());
    return s.simplified();
}

QByteArray read_file(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(2);
    }
    return f.readAll();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: catalogue_reach SOURCE_DIR\n");
        return 2;
    }
    const QString src = QString::fromLocal8Bit(argv[1]);
    // The Messier and Caldwell lists are fixed: 110 and 109 numbers.
    for (int m = 1; m <= 110; ++m)
        count_found("Messier", QString("M%1").arg(m));
    for (int c = 1; c <= 109; ++c)
        count_found("Caldwell", QString("C %1").arg(c));
    static const QRegularExpression ngc("^(NGC|IC)0*([0-9]+)(.*)$");
    for (const QByteArray &line : read_file(src + "/openngc/NGC.csv").split('\n')) {
        const QString name = QString::fromUtf8(line.left(line.indexOf(';')));
        const QRegularExpressionMatch m = ngc.match(name);
        if (!m.hasMatch())
            continue;
        const QString d = m.captured(1) + ' ' + m.captured(2) + m.captured(3);
        Tally &t = tallies["NGC/IC"];
        ++t.asked;
        if (!designation_of(d).isEmpty())
            ++t.reached;
        else if (t.missed.size() < 12)
            t.missed << d;
        const QList<QByteArray> f = line.split(';');
        if (f.size() > 28)
            for (const QString &c : QString::fromUtf8(f[28]).split(',', Qt::SkipEmptyParts)) {
                const QString held = designation_of(d);
                if (!held.isEmpty())
                    count("deep-sky names (OpenNGC)", c.trimmed(), held);
            }
    }
    for (const QByteArray &line : read_file(src + "/southern-stars/DeepSkyNames.csv").split('\n')) {
        const QStringList f = QString::fromUtf8(line).split(',');
        if (f.size() < 2)
            continue;
        QString held;
        for (int i = 1; i < f.size() && held.isEmpty(); ++i)
            held = designation_of(f.at(i).trimmed());
        if (!held.isEmpty())
            count("deep-sky names (Southern Stars)", f.at(0).trimmed(), held);
    }
    const QJsonObject dso
        = QJsonDocument::fromJson(read_file(src + "/d3-celestial/dsonames.json")).object();
    static const QRegularExpression bare("^[0-9]+$");
    // d3-celestial gives a group's name to each of its members (Robert's Quartet: NGC 87, 88, 89,
    // 92): a name is reached when it finds one of the objects it is given to, or offers just
    // those.
    QMap<QString, QSet<QString>> english, russian;
    for (auto it = dso.begin(); it != dso.end(); ++it) {
        if (bare.match(it.key()).hasMatch())
            continue;
        const QString held = designation_of(it.key());
        if (held.isEmpty())
            continue;
        const QJsonObject v = it.value().toObject();
        english[plain(v.value("name").toString())].insert(held);
        if (!v.value("ru").toString().isEmpty())
            russian[plain(v.value("ru").toString())].insert(held);
    }
    for (int language = 0; language < 2; ++language) {
        const QMap<QString, QSet<QString>> &names = language ? russian : english;
        Tally &t = tallies[language ? "Russian deep-sky names (d3-celestial)"
                                    : "deep-sky names (d3-celestial)"];
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            ++t.asked;
            const Catalogue_hit hit = find_in_catalogue(it.key(), when);
            bool reached
                = hit.outcome == Catalogue_hit::found && it.value().contains(hit.designation);
            if (hit.outcome == Catalogue_hit::ambiguous) {
                reached = true;
                for (const QString &c : hit.candidates)
                    reached = reached && it.value().contains(c);
            }
            if (reached)
                ++t.reached;
            else
                t.missed << it.key();
        }
    }
    const QJsonObject stars
        = QJsonDocument::fromJson(read_file(src + "/d3-celestial/starnames.json")).object();
    static const QRegularExpression v_number("^V0*([0-9]+)$");
    for (auto it = stars.begin(); it != stars.end(); ++it) {
        const QString held = designation_of("HIP " + it.key());
        if (held.isEmpty())
            continue;
        const QJsonObject v = it.value().toObject();
        const QString con = v.value("c").toString();
        if (!plain(v.value("name").toString()).isEmpty())
            count("star names (d3-celestial)", plain(v.value("name").toString()), held);
        if (!v.value("ru").toString().isEmpty())
            count("Russian star names (d3-celestial)", plain(v.value("ru").toString()), held);
        if (con.isEmpty())
            continue;
        const QString bayer = v.value("bayer").toString();
        if (!bayer.isEmpty())
            count(bayer.at(0).unicode() < 0x80 ? "Bayer, Latin letters (d3-celestial)"
                                               : "Bayer, Greek letters (d3-celestial)",
                bayer + ' ' + con, held);
        if (!v.value("flam").toString().isEmpty())
            count("Flamsteed (d3-celestial)", v.value("flam").toString() + ' ' + con, held);
        QString var = v.value("var").toString();
        const QRegularExpressionMatch vm = v_number.match(var);
        if (vm.hasMatch())
            var = 'V' + vm.captured(1);
        if (!var.isEmpty())
            count("variables (d3-celestial)", var + ' ' + con, held);
    }
    bool header = true;
    for (const QByteArray &line : read_file(src + "/southern-stars/Brightest.csv").split('\n')) {
        if (header) {
            header = false;
            continue;
        }
        const QStringList f = QString::fromUtf8(line).split(',');
        if (f.size() < 28)
            continue;
        QString hr;
        for (const QString &id : f.at(27).split(';'))
            if (id.startsWith("HR "))
                hr = id;
        if (hr.isEmpty())
            continue;
        for (const QString &id : f.at(27).split(';'))
            if (id.startsWith("HR ") || id.startsWith("HD ") || id.startsWith("HIP ")
                || id.startsWith("SAO "))
                count("HR/HD/HIP/SAO (Southern Stars)", id, hr);
    }
    QTextStream out(stdout);
    for (auto it = tallies.cbegin(); it != tallies.cend(); ++it)
        out << QString("%1  %2 of %3  %4%   missed e.g.: %5\n")
                   .arg(it.key(), -40)
                   .arg(it.value().reached, 6)
                   .arg(it.value().asked, 6)
                   .arg(100.0 * it.value().reached / qMax(1, it.value().asked), 5, 'f', 1)
                   .arg(it.value().missed.mid(0, 6).join("; "));
    // REACH_MISSED=group lists every name of that group that was missed.
    const QString all = qEnvironmentVariable("REACH_MISSED");
    if (!all.isEmpty())
        for (const QString &m : tallies.value(all).missed)
            out << "  " << m << " -> " << find_in_catalogue(m, when).designation << " "
                << catalogue_refusal(find_in_catalogue(m, when)) << "\n";
    return 0;
}
