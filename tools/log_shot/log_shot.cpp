// The night log window over a night of its own making, photographed:
//
//   zeb_log_shot --out PNG [--ru] [--night]
//
// The night is written by the program's own recorder, as the link would tell it: two objects
// tracked, one of them settled elsewhere (a flag), a refused command, a gap, notes and time lost.

#include "look/night_palette.h"
#include "look/night_qt_palette.h"
#include "night/core/zeb_log.h"
#include "night/night_record.h"

#include <QApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <QTranslator>

#include <cstdio>

namespace {

void write_night(Night_record &r, QDateTime &now)
{
    const auto at = [&now](int seconds) { now = now.addSecs(seconds); };
    r.started(QStringLiteral("ZEB_Obj_List 1.0.0"));
    r.host_taken(QStringLiteral("zeb-tcs1.local"));
    r.level_changed(4);
    r.state_read(true, QStringLiteral("Stopped"), QString(), QString(), 30000);
    at(40);
    r.command_sent(QStringLiteral("Send and Point"), QStringLiteral("M 13"),
        QStringLiteral("16:41:41.6"), QStringLiteral("+36:27:41"), QStringLiteral("2000.0"),
        QString());
    r.command_replied(QStringLiteral("Send and Point"), QStringLiteral("Slew accepted"),
        QStringLiteral("State=Ok"));
    at(3);
    r.state_read(true, QStringLiteral("Pointing"), QString(), QString(), 2000);
    at(70);
    r.state_read(true, QStringLiteral("Tracking"), QStringLiteral("16:41:41.7"),
        QStringLiteral("+36:27:40"), 5000);
    at(600);
    r.note(QStringLiteral("seeing 1.4\", thin cirrus in the west"));
    at(300);
    r.command_refused(QStringLiteral("Send"),
        QStringLiteral("Not sent: the epoch \"1850\" is no year from 1950 to 2098"));
    at(20);
    r.command_sent(QStringLiteral("Send and Point"), QStringLiteral("NGC 7331"),
        QStringLiteral("22:37:04.1"), QStringLiteral("+34:24:56"), QStringLiteral("2000.0"),
        QStringLiteral("5.0 -3.0"));
    r.command_replied(QStringLiteral("Send and Point"), QStringLiteral("Slew accepted"),
        QStringLiteral("State=Ok"));
    at(4);
    r.state_read(true, QStringLiteral("Pointing"), QString(), QString(), 2000);
    at(90);
    r.state_read(true, QStringLiteral("Tracking"), QStringLiteral("22:36:10.0"),
        QStringLiteral("+34:20:00"), 5000);
    at(70);
    r.tick();
    at(20);
    r.state_read(true, QStringLiteral("Tracking"), QStringLiteral("22:36:10.0"),
        QStringLiteral("+34:20:00"), 5000);
    at(200);
    r.time_lost(25, QStringLiteral("dome shutter stuck"));
    r.command_sent(QStringLiteral("Stop"), QString(), QString(), QString(), QString(), QString());
    r.command_replied(QStringLiteral("Stop"), QStringLiteral("Stop accepted"), QString());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QString out;
    bool russian = false;
    bool by_night = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--out") && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == QLatin1String("--ru"))
            russian = true;
        else if (args[i] == QLatin1String("--night"))
            by_night = true;
    }
    if (out.isEmpty()) {
        std::fprintf(stderr, "usage: zeb_log_shot --out PNG [--ru] [--night]\n");
        return 2;
    }
    // The English plural forms, compiled in, as the application loads them.
    Q_INIT_RESOURCE(zeb_obj_list_plurals);
    QTranslator plurals;
    if (plurals.load(QStringLiteral(":/i18n/zeb_obj_list_en.qm")))
        QApplication::installTranslator(&plurals);
    QTranslator translator;
    if (russian) {
        if (!translator.load(QStringLiteral("zeb_obj_list_ru_RU"), app.applicationDirPath())) {
            std::fprintf(stderr, "zeb_log_shot: no Russian catalogue beside the program\n");
            return 1;
        }
        QApplication::installTranslator(&translator);
    }
    if (by_night) {
        set_night_colours(true);
        QApplication::setPalette(night_qt_palette());
    }
    QTemporaryDir dir;
    QDateTime now(QDate(2027, 1, 3), QTime(19, 40, 0), Qt::UTC);
    Night_record record(dir.path(), true, 60);
    record.set_clock([&now] { return now; });
    write_night(record, now);
    ZEB_log window;
    window.set_record(&record);
    window.show();
    for (int i = 0; i < 20; ++i)
        app.processEvents();
    if (!window.grab().save(out)) {
        std::fprintf(stderr, "zeb_log_shot: cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s\n", qPrintable(out));
    return 0;
}
