// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The user's language on the desktop: the program's catalogue and Qt's own, chosen from the
// locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), through QTranslator.
#pragma once

#include <QString>
#include <QTranslator>

#include <string>

#include "platform/translation.h"

class QLocale;

namespace platform::qt {

class QtTranslation : public TranslationBackend {
  public:
    // Loads and installs the catalogues of `locale` (the system's by default); English, the
    // language the texts are written in, needs none.
    explicit QtTranslation(const QLocale& locale);
    QtTranslation();
    ~QtTranslation() override;
    QtTranslation(const QtTranslation&) = delete;
    QtTranslation& operator=(const QtTranslation&) = delete;

    // True when the program's own catalogue for the locale was found.
    bool loaded() const { return loaded_; }

    std::string translate(const char* context, const char* source) override;
    std::string language() override;

  private:
    QTranslator program_;
    QTranslator qtOwn_;
    bool loaded_ = false;
    bool qtLoaded_ = false;
};

// The folders searched for the program's catalogue: under the program's prefix when installed,
// then the build's own.
QString translationsDirectory();

// The help index in the catalogue's language when its pages exist there ("fr/index.html" in the
// help folder), else the English one.
QString localizedHelpIndex(const QString& helpFolder);

}  // namespace platform::qt
