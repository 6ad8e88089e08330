// The start-up translation step and the "native Language" switch.
#include "app/zeb_obj_list.h"

#include "help/zeb_about.h"
#include "help/zeb_help.h"
#include "list/core/zeb_list.h"
#include "look/fit_text.h"
#include "objects/diagnostics.h"
#include "plan/core/zeb_plan.h"
#include "sky/core/zeb_sky.h"
#include "ui_zeb_obj_list.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>

namespace {

void write_load_result(const QString &path, bool loaded)
{
    log_line(path + (loaded ? QStringLiteral(" Ok!") : QStringLiteral(" Fail...")));
}

// The toolkit's catalogues follow the system locale from the start and are never switched.
void install_toolkit_catalogue(QTranslator &translator, const QString &dir, const QString &name)
{
    const bool loaded = translator.load(name, dir);
    if (loaded)
        QCoreApplication::installTranslator(&translator);
    write_load_result(dir + QLatin1Char('/') + name, loaded);
}

// Locales in which the toolkit has nothing to translate: no catalogue is looked for in vain.
bool toolkit_speaks_english(const QString &locale)
{
    return locale == QLatin1String("C") || locale == QLatin1String("POSIX")
        || locale.startsWith(QLatin1String("en"));
}

} // namespace

void ZEB_Obj_List::setup_translation()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    const QString qt_dir = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#else
    const QString qt_dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    locale_name = QLocale::system().name();
    app_dir = QCoreApplication::applicationDirPath();
    app_name = QCoreApplication::applicationName();
    qm_base = app_name + QLatin1Char('_') + locale_name;

    // The English plural forms, beneath the application's catalogue: looked up only where that
    // one has no text, so that a language switched to keeps its own forms.
    Q_INIT_RESOURCE(zeb_obj_list_plurals);
    if (plural_translator.load(QStringLiteral(":/i18n/zeb_obj_list_en.qm")))
        QCoreApplication::installTranslator(&plural_translator);

    // Loading for the C locale finds nothing, which leaves the translator empty and the texts
    // English. It is installed at once so that a catalogue loaded into it later by the switch
    // takes effect without installing it again.
    (void)app_translator.load(QLocale::c(), app_name);
    QCoreApplication::installTranslator(&app_translator);

    install_toolkit_catalogue(qt_translator, qt_dir, QStringLiteral("qt_") + locale_name);
    install_toolkit_catalogue(qtbase_translator, qt_dir, QStringLiteral("qtbase_") + locale_name);
    // The C locale has no catalogue of its own by design; the two " Fail..." lines above are
    // then no fault, and the observer reading the start lines is told so.
    if (toolkit_speaks_english(locale_name))
        log_line(QStringLiteral("(Locale %1: the toolkit's own texts stay in English, as "
                                "meant; the two lines above are no fault.)")
                     .arg(locale_name));
}

void ZEB_Obj_List::on_actionNatLang_triggered(bool checked)
{
    const QString base = app_dir + QLatin1Char('/') + app_name;
    QString help_file;

    if (checked) {
        bool loaded = app_translator.load(qm_base, app_dir);
        write_load_result(app_dir + QLatin1Char('/') + qm_base + QStringLiteral(".qm"), loaded);
        if (!loaded) {
            // Kept from now on, so that the next check goes straight to the Russian catalogue.
            log_line(QStringLiteral("Trying Russian... "));
            qm_base = app_name + QStringLiteral("_ru_RU");
            loaded = app_translator.load(qm_base, app_dir);
            write_load_result(app_dir + QLatin1Char('/') + qm_base + QStringLiteral(".qm"), loaded);
        }

        help_file = base + QLatin1Char('_') + locale_name + QStringLiteral(".html");
        if (!QFile::exists(help_file)) {
            log_line(QStringLiteral("No Help-file for System locale ") + locale_name
                + QStringLiteral("... Trying Russian one..."));
            help_file = base + QStringLiteral("_ru_RU.html");
        }
    } else {
        // The same empty load as at start: it replaces the catalogue, so the texts return to
        // English.
        (void)app_translator.load(QLocale::c(), app_name);
        help_file = base + QStringLiteral("_en_US.html");
    }

    ui->retranslateUi(this);
    // retranslateUi() has just put back "Passwd Level = ? "; a level still unknown stays "?".
    show_level(link.state().passwd_level);
    fit_form_texts();
    list_win->retranslate();
    sky_win->retranslate();
    if (plan_win)
        plan_win->retranslate();
    show_position();
    about_win->fill_text();
    help_win->load_help(help_file);
}

void ZEB_Obj_List::fit_form_texts()
{
    // The fields' column takes its width from the form's fixed container; laid out now, the
    // buttons have the width they will be shown with.
    ui->formLayout_10->activate();
    ui->horizontalLayout_6->activate();
    for (QWidget *w : ui->centralwidget->findChildren<QWidget *>()) {
        // The position field sizes its own lines, which change every second.
        if (position_field && position_field->isAncestorOf(w))
            continue;
        if (qobject_cast<QPushButton *>(w) || qobject_cast<QLabel *>(w)
            || qobject_cast<QComboBox *>(w))
            fit_text(w);
    }
}
