#pragma once
// The application's own settings, made once before any window opens: its
// name, window titles exactly as the program gives them, and Qt's own dialogs
// and buttons in Chinese.
class QApplication;
class QTranslator;

namespace penvox {

// Loads Qt's translations for the system's language (Chinese when the
// system's language is not a Chinese one: the program's own texts are
// Chinese); the translator is owned by the application. Returns it, or
// nullptr when none could be loaded.
QTranslator* installQtTranslations(QApplication& app);

// Name, titles, translations; the program ends when shut-down says so, not
// when its last window closes.
void configureApplication(QApplication& app);

}  // namespace penvox
