// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>

namespace platform::qt {

QString translationsDirectory() {
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zultra/translations");
    if (QFileInfo(installed + QStringLiteral("/zultra_fr.qm")).exists())
        return QDir::cleanPath(installed);
    return QStringLiteral(ZULTRA_TRANSLATIONS_DIR);
}

QtTranslation::QtTranslation() : QtTranslation(QLocale::system()) {}

QtTranslation::QtTranslation(const QLocale& locale) {
    // The locale's languages in order of preference, so that "fr_CA" finds "zultra_fr".
    loaded_ = program_.load(locale, QStringLiteral("zultra"), QStringLiteral("_"),
                            translationsDirectory());
    if (loaded_)
        QCoreApplication::installTranslator(&program_);
    // Qt's own dialogs (the file and print dialogs, the message boxes' buttons) speak the same
    // language as the program, never another one.
    if (loaded_ && qtOwn_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtOwn_);
        qtLoaded_ = true;
    }
}

QtTranslation::~QtTranslation() {
    if (qtLoaded_)
        QCoreApplication::removeTranslator(&qtOwn_);
    if (loaded_)
        QCoreApplication::removeTranslator(&program_);
}

std::string QtTranslation::translate(const char* context, const char* source) {
    const QString text = loaded_ ? program_.translate(context, source) : QString();
    return text.isEmpty() ? std::string(source) : text.toStdString();
}

std::string QtTranslation::language() {
    if (!loaded_)
        return {};
    // The catalogue names its language as "fr_FR"; the help and the page want "fr".
    return program_.language().section(QLatin1Char('_'), 0, 0).toStdString();
}

QString localizedHelpIndex(const QString& helpFolder) {
    const std::string language = translationLanguage();
    if (!language.empty()) {
        const QString page = helpFolder + QLatin1Char('/') + QString::fromStdString(language) +
                             QStringLiteral("/index.html");
        if (QFileInfo::exists(page))
            return page;
    }
    return helpFolder + QStringLiteral("/index.html");
}

}  // namespace platform::qt
