/*
 * Loads a catalogue for Qt's texts and one for the application's, named by locale, such as
 * “belvane_de”.
 */
#include "app/OWTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

void install(QCoreApplication &application, const QString &name, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(), name, QStringLiteral("_"), folder))
        return;
    // The application owns an installed translator; one that fails to load is freed on return.
    translator->setParent(&application);
    QCoreApplication::installTranslator(translator.release());
}

} // namespace

void installTranslations(QCoreApplication &application)
{
    // Qt searches the translator installed last first, so the application's catalogue takes
    // precedence.
    install(application, QStringLiteral("qtbase"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    install(application, QStringLiteral("belvane"), QStringLiteral(":/translations"));
}
