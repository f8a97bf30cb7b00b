// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/qt/Language.h"

#include <QApplication>
#include <QSettings>
#include <QTranslator>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace marivel {

namespace {

// Picks the language at start, remembers it in the user's INI settings and switches the texts to
// it. The choice falls from the --lang option to MARIVEL_LANG, then to the remembered code and
// last to Japanese. Installing a language sets both the lookup behind shownText and Qt's own
// translator; saving it is a separate call.
QSettings settings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("marivel"),
                   QStringLiteral("marivel"));
}

std::optional<Language> remembered() {
  const QString code = settings().value(QStringLiteral("language")).toString();
  return languageNamed(code.toStdString());
}

}  // namespace

Language startLanguage(std::vector<std::string>& arguments) {
  std::optional<Language> chosen;
  const auto option = std::find(arguments.begin(), arguments.end(), "--lang");
  if (option != arguments.end()) {
    if (option + 1 != arguments.end()) chosen = languageNamed(*(option + 1));
    arguments.erase(option, std::min(option + 2, arguments.end()));
  }
  // Read only when the option gave no language, so --lang wins over the environment.
  if (const char* code = std::getenv("MARIVEL_LANG"); !chosen && code != nullptr)
    chosen = languageNamed(code);
  if (!chosen) chosen = remembered();
  return chosen.value_or(Language::Japanese);
}

void saveLanguage(Language language) {
  settings().setValue(
      QStringLiteral("language"),
      QString::fromUtf8(languageCode(language).data(), qsizetype(languageCode(language).size())));
}

void installTranslations(Language language) {
  static QTranslator* english = nullptr;
  setLanguage(language);
  // The old translator goes first, so repeated calls never leave two installed.
  if (english != nullptr) {
    QApplication::removeTranslator(english);
    delete english;
    english = nullptr;
  }
  if (language != Language::English) return;
  english = new QTranslator(qApp);
  if (english->load(QStringLiteral(":/translations/marivel_en.qm"))) {
    QApplication::installTranslator(english);
  } else {
    // A null pointer keeps the next call from deleting this translator again.
    delete english;
    english = nullptr;
  }
}

QString shownText(std::string_view japanese) {
  const std::string_view shown = uiText(japanese);
  return QString::fromUtf8(shown.data(), qsizetype(shown.size()));
}

}  // namespace marivel
