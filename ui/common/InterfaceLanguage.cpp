/*
 * Keeps the chosen interface language and swaps the application's translators to match it. One
 * static record, shared by the setter and the getters, holds the language and both translators.
 * The application object must exist before the first switch, since it becomes their owner. The
 * locale and code functions only work out a language; it takes effect when passed to
 * SetInterfaceLanguage.
 */
#include "InterfaceLanguage.h"

#include <cstdlib>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace quorvel {

namespace {

struct Translators {
    InterfaceLanguage language = InterfaceLanguage::Russian;
    // QPointer turns null when the application object deletes its translators, so a later switch
    // makes new ones instead of using dangling pointers.
    QPointer<QTranslator> english;  // the program's texts in English
    QPointer<QTranslator> qtRussian;  // Qt's own texts in Russian
};

Translators& Installed()
{
    static Translators translators;
    return translators;
}

}  // namespace

void SetInterfaceLanguage(InterfaceLanguage language)
{
    // The first call goes past the early return even for Russian, the initial value, because no
    // translator exists yet; that is how Qt's Russian texts get installed.
    Translators& installed = Installed();
    // Nothing to redo, and no window retitled for nothing.
    if (installed.english && installed.language == language)
        return;
    // Made once, owned by the application object.
    if (!installed.english) {
        installed.english = new QTranslator(QCoreApplication::instance());
        if (!installed.english->load(QStringLiteral(":/i18n/quorvel_en.qm")))
            qWarning("quorvel: the English translation is missing from the program");
        installed.qtRussian = new QTranslator(QCoreApplication::instance());
        // Without Qt's translations installed its texts stay English: the
        // empty translator is never installed.
        static_cast<void>(installed.qtRussian->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"),
                                                    QStringLiteral("_"),
                                                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    }
    installed.language = language;
    // Qt's own texts are English where no translation is installed.
    const bool english = language == InterfaceLanguage::English;
    QTranslator* wanted = english ? installed.english.data() : installed.qtRussian.data();
    QTranslator* other = english ? installed.qtRussian.data() : installed.english.data();
    // On the first call the other translator was never installed; removing it then does nothing.
    QCoreApplication::removeTranslator(other);
    if (!wanted->isEmpty())
        QCoreApplication::installTranslator(wanted);
}

InterfaceLanguage CurrentInterfaceLanguage()
{
    return Installed().language;
}

Language CurrentCoreLanguage()
{
    return CurrentInterfaceLanguage() == InterfaceLanguage::English ? Language::English : Language::Russian;
}

std::string_view LanguageCode(InterfaceLanguage language)
{
    return language == InterfaceLanguage::English ? "en" : "ru";
}

InterfaceLanguage LanguageOfCode(std::string_view code)
{
    return code == "en" ? InterfaceLanguage::English : InterfaceLanguage::Russian;
}

InterfaceLanguage LanguageOfLocale(std::string_view lcAll, std::string_view lcMessages, std::string_view lang)
{
    const std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    // Cuts "en_US.UTF-8" to "en" and "C.UTF-8" to "C"; without a separator, find_first_of gives
    // npos and the whole name stays.
    const std::string_view name = locale.substr(0, locale.find_first_of("_.@"));
    if (name.empty() || name == "C" || name == "POSIX" || locale.starts_with("ru"))
        return InterfaceLanguage::Russian;
    return InterfaceLanguage::English;
}

InterfaceLanguage SystemLanguage()
{
    const auto variable = [](const char* name) {
        // getenv gives null for an unset variable, and a string_view must not be built from null;
        // unset and empty thus count alike, and the next variable is tried.
        const char* value = std::getenv(name);
        return std::string_view(value ? value : "");
    };
    return LanguageOfLocale(variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG"));
}

}  // namespace quorvel
