// The start-up translation step and the "native Language" switch, run once per system locale
// (the locale is set in the environment before the application object exists).
#include "app/zeb_obj_list.h"
#include "help/zeb_about.h"
#include "help/zeb_help.h"
#include "list/core/zeb_list.h"
#include "sky/core/zeb_sky.h"
#include "tests/common/output_capture.h"
#include "tests/common/test_probe.h"
#include "tests/common/toolkit_dirs.h"

#include <QtTest>

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextDocument>

#include <memory>

using Probe = ZEB_test_probe;

namespace {

// What each system locale under test is expected to do. %1 stands for the directory of the
// executable.
struct Locale_case
{
    bool toolkit_catalogues;
    QString toolkit_cancel; // the toolkit's own "Cancel", as its catalogue has it
    QStringList first_check;
    QStringList later_check; // after unchecking, with any fall-back remembered
    QString manual; // the manual shown while the entry is checked
};

const Locale_case *locale_case()
{
    static const QHash<QString, Locale_case> cases = {
        { "ru_RU",
            { true, "Отмена", { "%1/zeb_obj_list_ru_RU.qm Ok!" },
                { "%1/zeb_obj_list_ru_RU.qm Ok!" }, "ru_RU" } },
        { "en_US",
            { true, "Cancel",
                { "%1/zeb_obj_list_en_US.qm Fail...", "Trying Russian... ",
                    "%1/zeb_obj_list_ru_RU.qm Ok!" },
                { "%1/zeb_obj_list_ru_RU.qm Ok!" }, "en_US" } },
        // No catalogue of the toolkit's, of ours or manual: everything falls back.
        { "el_GR",
            { false, "Cancel",
                { "%1/zeb_obj_list_el_GR.qm Fail...", "Trying Russian... ",
                    "%1/zeb_obj_list_ru_RU.qm Ok!",
                    "No Help-file for System locale el_GR... Trying Russian one..." },
                { "%1/zeb_obj_list_ru_RU.qm Ok!",
                    "No Help-file for System locale el_GR... Trying Russian one..." },
                "ru_RU" } },
    };
    auto found = cases.constFind(QLocale::system().name());
    return found == cases.constEnd() ? nullptr : &found.value();
}

QStringList lines(const QByteArray &out)
{
    QStringList all = QString::fromUtf8(out).split(QLatin1Char('\n'));
    if (!all.isEmpty() && all.last().isEmpty())
        all.removeLast();
    return all;
}

QStringList in_dir(QStringList templates, const QString &dir)
{
    for (QString &line : templates)
        line.replace(QLatin1String("%1"), dir);
    return templates;
}

QString manual_text(const QString &locale)
{
    QFile file(QCoreApplication::applicationDirPath() + "/zeb_obj_list_" + locale + ".html");
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(no manual %1)").arg(locale);
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(file.readAll()));
    return doc.toPlainText();
}

// The main window, which takes its other windows with it.
struct Session
{
    std::unique_ptr<ZEB_Obj_List> main { new ZEB_Obj_List };
    QAction *nat_lang() { return main->findChild<QAction *>("actionNatLang"); }
    QString text_of(const char *name)
    {
        QObject *o = main->findChild<QObject *>(QLatin1String(name));
        if (auto *menu = qobject_cast<QMenu *>(o))
            return menu->title();
        if (auto *box = qobject_cast<QGroupBox *>(o))
            return box->title();
        if (auto *button = qobject_cast<QPushButton *>(o))
            return button->text();
        if (auto *label = qobject_cast<QLabel *>(o))
            return label->text();
        if (auto *edit = qobject_cast<QLineEdit *>(o))
            return edit->text();
        if (auto *action = qobject_cast<QAction *>(o))
            return action->text();
        return QStringLiteral("(no %1)").arg(QLatin1String(name));
    }
    // One text of each kind from every window.
    QStringList shown_texts()
    {
        ZEB_about *about = Probe::about(*main);
        ZEB_help *help = Probe::help(*main);
        const bool about_russian = Probe::doc(*about)->toPlainText().contains(
            "Приложение предназначено для наблюдений на телескопе ZEB.");
        return { text_of("menuFile"), text_of("menuHelp"), text_of("actionNatLang"),
            text_of("groupBox_3"), text_of("zeb_send_btn"), text_of("zeb_level_lab"),
            Probe::list(*main)->windowTitle(),
            Probe::list(*main)->findChild<QPushButton *>("zeb_clr_lst_btn")->text(),
            Probe::sky(*main)->windowTitle(), about->windowTitle(),
            about_russian ? "about text in Russian" : "about text not in Russian",
            help->windowTitle(), help->findChild<QPushButton *>("Close")->text() };
    }
    QString help_text() { return Probe::doc(*Probe::help(*main))->toPlainText(); }
};

// 0: a level still unknown, shown as "?".
QStringList russian_texts(int level)
{
    return { "&Файл", "&Справка", "&Родной язык", "Объект ZEB:", "Передать в ZEB",
        QStringLiteral("Ур. пароля = %1 ").arg(level > 0 ? QString::number(level) : "?"),
        "Список ZEB", "Очистить", "Небо ZEB", "О программе ZEB_Obj_List", "about text in Russian",
        "Руководство ZEB_Obj_List", "Закрыть" };
}

QStringList english_texts(const QString &level)
{
    return { "&File", "&Help", "native &Language", "ZEB Object:", "Send Object to ZEB",
        QStringLiteral("Passwd Level = %1 ").arg(level), "ZEB List", "Clear list", "ZEB Sky",
        "About ZEB_Obj_List", "about text not in Russian", "ZEB_Obj_List manual", "Close" };
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void start_step();
    void switch_translates_every_window();
    void unchecking_returns_to_english();
    void checking_again_remembers_the_fallback();
    void missing_catalogue_is_only_logged();

private:
    const Locale_case *expected = nullptr;
    QString dir;
};

void TestLanguage::initTestCase()
{
    expected = locale_case();
    if (!expected)
        QSKIP(qPrintable("no expectations for the locale " + QLocale::system().name()));
    // The files beside this program carry the application's name, not the test's.
    QCoreApplication::setApplicationName(QStringLiteral("zeb_obj_list"));
    dir = QCoreApplication::applicationDirPath();
}

void TestLanguage::start_step()
{
    const QString qt_dir = toolkit_translations_dir();
    const QString name = QLocale::system().name();
    const QString end = expected->toolkit_catalogues ? " Ok!" : " Fail...";
    Output_capture out;

    Session s;

    const QStringList got = lines(out.out());
    QCOMPARE(got.mid(0, 2),
        QStringList({ qt_dir + "/qt_" + name + end, qt_dir + "/qtbase_" + name + end }));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), expected->toolkit_cancel);
    QCOMPARE(s.shown_texts(), english_texts("?"));
    QCOMPARE(s.help_text(), manual_text("en_US"));
}

void TestLanguage::switch_translates_every_window()
{
    Session s;
    Probe::state(*s.main).passwd_level = 3;
    s.main->findChild<QLabel *>("zeb_state_lab")->setText("Tracking");
    s.main->statusBar()->showMessage("ZEB TCS Web-host: tcs.example");
    s.main->findChild<QLineEdit *>("zeb_obj_edt")->setText("M31");
    s.main->findChild<QLineEdit *>("zeb_ra_edt")->setText("00:42:44.3");
    Output_capture out;

    s.nat_lang()->trigger();

    QCOMPARE(lines(out.out()), in_dir(expected->first_check, dir));
    QVERIFY(s.nat_lang()->isChecked());
    QCOMPARE(s.shown_texts(), russian_texts(3));
    QCOMPARE(s.help_text(), manual_text(expected->manual));
    QCOMPARE(s.text_of("zeb_state_lab"), QStringLiteral("Tracking"));
    QCOMPARE(
        s.main->statusBar()->currentMessage(), QStringLiteral("ZEB TCS Web-host: tcs.example"));
    QCOMPARE(s.text_of("zeb_obj_edt"), QStringLiteral("M31"));
    QCOMPARE(s.text_of("zeb_ra_edt"), QStringLiteral("00:42:44.3"));
    QCOMPARE(s.text_of("zeb_decl_edt"), QStringLiteral("+00:00:00.0"));
}

void TestLanguage::unchecking_returns_to_english()
{
    Session s;
    s.nat_lang()->trigger();
    Output_capture out;

    s.nat_lang()->trigger();

    QCOMPARE(out.out(), QByteArray());
    QVERIFY(!s.nat_lang()->isChecked());
    QCOMPARE(s.shown_texts(), english_texts("?")); // a level still unknown
    QCOMPARE(s.help_text(), manual_text("en_US"));
}

void TestLanguage::checking_again_remembers_the_fallback()
{
    Session s;
    s.nat_lang()->trigger();
    s.nat_lang()->trigger();
    Output_capture out;

    s.nat_lang()->trigger();

    QCOMPARE(lines(out.out()), in_dir(expected->later_check, dir));
    QCOMPARE(s.shown_texts(), russian_texts(0)); // a level still unknown: "?"
}

void TestLanguage::missing_catalogue_is_only_logged()
{
    QTemporaryDir empty;
    const QString name = QLocale::system().name();
    Session s;
    Probe::set_app_dir(*s.main, empty.path());
    Output_capture out;

    s.nat_lang()->trigger();

    const QString base = empty.path() + "/zeb_obj_list_";
    QCOMPARE(lines(out.out()),
        QStringList({ base + name + ".qm Fail...", "Trying Russian... ", base + "ru_RU.qm Fail...",
            "No Help-file for System locale " + name + "... Trying Russian one...",
            "Can't find " + base + "ru_RU.html! Does not exist?" }));
    QVERIFY(s.nat_lang()->isChecked());
    QCOMPARE(s.shown_texts(), english_texts("?")); // a level still unknown
    QCOMPARE(s.help_text(), manual_text("en_US"));
}

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
