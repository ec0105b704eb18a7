#pragma once

#include <QString>

namespace platform::application {

// The Russian for a text of Qt's print and page set-up dialogs that Qt's Russian catalogue keeps in English
// or writes wrong: the paper sizes' names (context "QPageSize"), in Russian words and in inches written
// "дюйм." with a decimal comma, and the units of the page set-up (context "QPageSetupWidget"). An empty
// string for any other text, which the catalogue answers.
QString RussianPrintText(const char *context, const char *source);

} // namespace platform::application
