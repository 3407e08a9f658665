// The help, as «Справка» shows it: the help window with the help document
// from the current directory, in the interface language, or — when there is
// none and the user agrees — the program's page on the web.
//
//   ShowHelp(asker, section) ─▶ Form2 shown ─▶ indexquorvel.en.html (English interface)
//                                             ─▶ indexquorvel.html
//                                             ─▶ «Хочу доступ в www...»? ─▶ the web page or nothing
#pragma once

#include <QString>

class QWidget;

namespace quorvel {

// `section`: an anchor of the document to open it at ("display"); empty
// for its top. The question, when it comes, is modal to `asker` only.
void ShowHelp(QWidget* asker, const QString& section = {});

}  // namespace quorvel
