// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/Language.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "gui/QtSettings.h"

namespace marivel {

namespace {

// Chooses the start language, remembers it between runs and swaps the Qt translator to match.
// startLanguage tries its sources in turn and opens the settings store only when the arguments and
// the environment gave no known language. saveLanguage writes the code under the key that
// remembered() reads, so the two must agree on it.
std::optional<Language> remembered() {
  const std::unique_ptr<QSettings> store = openSettingsStore();
  if (!store) return std::nullopt;
  return languageNamed(store->value(QStringLiteral("language")).toString().toStdString());
}

}  // namespace

Language startLanguage(std::vector<std::string>& arguments) {
  std::optional<Language> chosen;
  const auto option = std::find(arguments.begin(), arguments.end(), "--lang");
  if (option != arguments.end()) {
    // An unknown or absent code leaves chosen empty for the next source, yet the option is still
    // erased: app --lang en x becomes app x.
    if (option + 1 != arguments.end()) chosen = languageNamed(*(option + 1));
    arguments.erase(option, std::min(option + 2, arguments.end()));
  }
  if (const char* code = std::getenv("MARIVEL_LANG"); !chosen && code != nullptr)
    chosen = languageNamed(code);
  if (!chosen) chosen = remembered();
  return chosen.value_or(Language::Japanese);
}

void saveLanguage(Language language) {
  const std::unique_ptr<QSettings> store = openSettingsStore();
  // Without a store the choice is silently not kept.
  if (!store) return;
  store->setValue(
      QStringLiteral("language"),
      QString::fromUtf8(languageCode(language).data(), qsizetype(languageCode(language).size())));
}

void installTranslations(Language language) {
  static QTranslator* installed = nullptr;
  setLanguage(language);
  // The old translator goes first, since Qt would otherwise still consult it for texts the new one
  // lacks.
  if (installed != nullptr) {
    QApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  // In Japanese Qt's own dialogs need Qt's translations (without them they stay English;
  // nothing else changes); in English the window's own texts need ours.
  auto* translator = new QTranslator(qApp);
  const bool loaded = language == Language::English
                          ? translator->load(QStringLiteral(":/translations/marivel_en.qm"))
                          : translator->load(QStringLiteral("qtbase_ja"),
                                             QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  // After a failed load installed stays null: Qt shows the source texts, and the next call has
  // nothing to remove.
  if (!loaded) {
    delete translator;
    return;
  }
  QApplication::installTranslator(translator);
  installed = translator;
}

QString shownText(std::string_view japanese) {
  const std::string_view shown = uiText(japanese);
  // The size is passed because a string_view need not end in a null.
  return QString::fromUtf8(shown.data(), qsizetype(shown.size()));
}

}  // namespace marivel
