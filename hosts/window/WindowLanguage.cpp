#include "hosts/window/WindowLanguage.h"

#include "platform/Translation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>

namespace bexaro::hosts::window {

void SpeakTheCatalogueLanguage() {
    // QApplication sets every category of the C locale from the environment;
    // printf and strtod must keep reading and writing numbers as "C" does.
    std::setlocale(LC_NUMERIC, "C");
    // Spin boxes and the like write numbers through Qt's default locale.
    QLocale::setDefault(QLocale::c());

    // The language the catalogue speaks, not the one the environment asks for:
    // without a catalogue the window is English and left to right throughout.
    const std::string language = platform::TranslationLanguage();
    if (language.empty()) return;
    const QLocale locale(QString::fromStdString(language));
    auto* qtWords = new QTranslator(QCoreApplication::instance());
    if (qtWords->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qtWords);
    } else {
        delete qtWords;
    }
    QGuiApplication::setLayoutDirection(locale.textDirection());
}

}  // namespace bexaro::hosts::window
