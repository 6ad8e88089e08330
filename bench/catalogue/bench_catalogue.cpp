// The catalogue of names against a bare QHash<QString, int> of the same names, side by side in
// one run. Targets: loading at most 30 ms and 15 MB; one lookup of a typed name at most twice the
// bare hash's lookup of the already normalised name; the completer's offers for one keystroke at
// most 2 ms. Memory is measured in a child process each, since freed memory does not always go
// back to the system.
//
//   bench_catalogue [runs]               the whole comparison
//   bench_catalogue --memory ours|bare   one measurement (used by the above)
#include "catalogue/catalogue.h"
#include "catalogue/name_key.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

long rss_kib()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The bare table: every key line's key as a QString, to the object's number.
QHash<QString, int> bare_hash(const QByteArray &text)
{
    QHash<QString, int> h;
    h.reserve(100000);
    for (const QByteArray &line : text.split('\n')) {
        if (!line.startsWith("K\t"))
            continue;
        const QList<QByteArray> f = line.split('\t');
        if (f.size() > 2)
            h.insert(QString::fromLatin1(f[1]), f[2].toInt());
    }
    return h;
}

// The names as shown (what an observer types) and their keys, from the catalogue itself.
void sample_names(const QByteArray &text, QStringList &typed, QStringList &keys)
{
    int n = 0;
    for (const QByteArray &line : text.split('\n')) {
        if (!line.startsWith("K\t") || (n++ % 37))
            continue;
        const QList<QByteArray> f = line.split('\t');
        if (f.size() > 3 && !f[2].startsWith('~')) {
            typed << QString::fromUtf8(f[3]);
            keys << QString::fromLatin1(f[1]);
        }
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Resident memory that loading adds, the file's text included (the catalogue keeps it; the
// bare hash lets it go once it is built).
int memory(const QString &which)
{
    const long before = rss_kib();
    long after = 0;
    int count = 0;
    if (which == QLatin1String("ours")) {
        const Catalogue c(Catalogue::embedded_text());
        count = c.name_count();
        after = rss_kib();
    } else {
        const QHash<QString, int> h = bare_hash(Catalogue::embedded_text());
        count = h.size();
        after = rss_kib();
    }
    std::printf("%ld %d\n", after - before, count);
    return 0;
}

long child_memory(const QString &which)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--memory"), which });
    p.waitForFinished(120000);
    return QString::fromLatin1(p.readAllStandardOutput()).section(' ', 0, 0).toLong();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--memory"))
        return memory(args.at(2));
    const int runs = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 7;

    QElapsedTimer t;
    std::vector<double> load_ours, load_bare;
    QByteArray text;
    for (int r = 0; r < runs; ++r) {
        // Ours from the compiled-in, compressed resource, as the program reads it.
        t.start();
        text = Catalogue::embedded_text();
        const Catalogue c(text);
        load_ours.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        const QHash<QString, int> h = bare_hash(text);
        load_bare.push_back(t.nsecsElapsed() / 1e6);
        if (c.name_count() != h.size())
            std::printf("different name counts: %d and %d\n", c.name_count(), int(h.size()));
    }
    const Catalogue ours(text);
    const QHash<QString, int> bare = bare_hash(text);
    QStringList typed, keys;
    sample_names(text, typed, keys);

    // One lookup: ours normalises the typed name and finds it; the bare hash is handed the
    // normalised name ready made.
    const int rounds = 200;
    std::vector<double> look_ours, look_bare, look_full;
    long sink = 0;
    for (int r = 0; r < runs; ++r) {
        t.start();
        for (int k = 0; k < rounds; ++k)
            for (const QString &name : typed) {
                char key[name_key_capacity];
                const int n = name_key(name.constData(), name.size(), key);
                sink += ours.find_key(key, n);
            }
        look_ours.push_back(double(t.nsecsElapsed()) / (rounds * typed.size()));
        t.start();
        for (int k = 0; k < rounds; ++k)
            for (const QString &key : keys)
                sink += bare.value(key, -1);
        look_bare.push_back(double(t.nsecsElapsed()) / (rounds * keys.size()));
        const QDateTime when = QDateTime::currentDateTimeUtc();
        t.start();
        for (const QString &name : typed)
            sink += ours.find(name, when).ra.size();
        look_full.push_back(double(t.nsecsElapsed()) / typed.size());
    }

    // The completer: every prefix of the sample names, as typed key by key.
    double worst_keystroke = 0;
    std::vector<double> keystrokes;
    for (const QString &name : typed.mid(0, 300))
        for (int i = 1; i <= name.size(); ++i) {
            t.start();
            sink += ours.candidates(name.left(i), 10).size();
            const double ms = t.nsecsElapsed() / 1e6;
            keystrokes.push_back(ms);
            worst_keystroke = std::max(worst_keystroke, ms);
        }

    const long mem_ours = child_memory(QStringLiteral("ours"));
    const long mem_bare = child_memory(QStringLiteral("bare"));

    const double lo = median(load_ours), lb = median(load_bare);
    const double qo = median(look_ours), qb = median(look_bare);
    std::printf("catalogue: %d objects, %d names; %d sample names (checksum %ld)\n",
        ours.object_count(), ours.name_count(), int(typed.size()), sink % 1000);
    std::printf("load (median of %d)   ours %.1f ms   bare QHash %.1f ms   target <= 30 ms: %s\n",
        runs, lo, lb, lo <= 30 ? "ok" : "MISSED");
    std::printf("load memory           ours %.1f MB   bare QHash %.1f MB   target <= 15 MB: %s\n",
        mem_ours / 1024.0, mem_bare / 1024.0, mem_ours <= 15 * 1024 ? "ok" : "MISSED");
    std::printf(
        "one lookup            ours %.0f ns   bare QHash %.0f ns   ratio %.2f, target <= 2: "
        "%s\n",
        qo, qb, qo / qb, qo <= 2 * qb ? "ok" : "MISSED");
    std::printf("whole find (texts, proper motion) %.0f ns\n", median(look_full));
    std::printf("completer per keystroke  median %.3f ms  worst %.3f ms   target <= 2 ms: %s\n",
        median(keystrokes), worst_keystroke, worst_keystroke <= 2 ? "ok" : "MISSED");
    return 0;
}
