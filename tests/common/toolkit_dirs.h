#pragma once

#include <QLibraryInfo>
#include <QString>

// Where the toolkit keeps its own catalogues; Qt 6 renamed the call and deprecated the old name.
inline QString toolkit_translations_dir()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}
