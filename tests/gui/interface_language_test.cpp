// The interface language: one entry of the editor's right-click menu
// switches every open window at once, Qt's own texts included, and
// installation.ini keeps the choice for the next start.
#include "GuiFixture.h"
#include "InterfaceLanguage.h"
#include "DisplayDocument.h"
#include "DisplayWindow.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

using quorvel::InterfaceLanguage;

// Switches the interface language through the menu's action and compares control texts, the
// current language and installation.ini before and after. A test that needs windows calls
// startWindows with the content of installation.ini, empty for none, and only then looks controls
// up by object name. The language is held outside the windows and outlives them, so cleanup sets
// it back to Russian between tests and between data rows. Precedence among the locale variables is
// also checked directly, by a function that needs no window.
class InterfaceLanguageTest : public GuiFixture
{
    Q_OBJECT

    // The menu entry, as the user picks it; the windows take the change
    // from the event queue.
    void pickLanguageEntry()
    {
        // The action is triggered directly, without opening the menu, so its place among the
        // entries addCopyActions puts in is checked separately first.
        auto* entry = editor->findChild<QAction*>(QStringLiteral("InterfaceLanguageAction"));
        QVERIFY(entry);
        QMenu menu;
        editor->addCopyActions(&menu);
        QVERIFY(menu.actions().contains(entry));
        entry->trigger();
        // The null receiver means every object, and only LanguageChange events are delivered, so
        // other queued events stay where they are. Without this the callers would compare texts
        // before the windows had renewed them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

    // The entry names the language a pick would switch to, not the current one: it reads "English
    // interface" while the interface is Russian.
    QString languageEntryText() const
    {
        return editor->findChild<QAction*>(QStringLiteral("InterfaceLanguageAction"))->text();
    }

    // installation.ini, empty when there is none.
    QByteArray settingsFile() const
    {
        const QByteArray content = readFile(QStringLiteral("installation.ini"));
        // A missing file and an empty one read alike here, so a row that starts with no file can
        // compare the result with its own empty settings.
        return content == "<missing>" ? QByteArray() : content;
    }

    // A control's text as the user reads it, by window, name and what is
    // read of it.
    static QString textOf(QWidget* window, const QString& name, const QString& what)
    {
        if (name.isEmpty())
            return window->windowTitle();
        QObject* object = window->findChild<QObject*>(name);
        // A marker with the name is returned instead of failing here, so the caller's comparison
        // shows which control was not found.
        if (!object)
            return QStringLiteral("<no %1>").arg(name);
        // This has to come before the checks by type: an action or a combo box asked for its
        // tooltip would otherwise answer with its own text.
        if (what == QLatin1String("toolTip"))
            return object->property("toolTip").toString();
        if (auto* action = qobject_cast<QAction*>(object))
            return action->text();
        if (auto* box = qobject_cast<QGroupBox*>(object))
            return box->title();
        // For a combo box "what" is an item index, so "0" reads the first item whichever one is
        // selected.
        if (auto* combo = qobject_cast<QComboBox*>(object))
            return combo->itemText(what.toInt());
        if (auto* table = qobject_cast<QTableView*>(object))
            return table->model()->headerData(0, Qt::Vertical).toString();
        // A line edit asked for anything but its placeholder falls through to its text property,
        // as labels and buttons do.
        if (auto* line = qobject_cast<QLineEdit*>(object); line && what == QLatin1String("placeholder"))
            return line->placeholderText();
        return object->property("text").toString();
    }

private slots:
    void cleanup()
    {
        // cleanup runs after every data row too, and after a failed one, so a test that stopped
        // while the interface was English does not pass that on to the next.
        quorvel::SetInterfaceLanguage(InterfaceLanguage::Russian);
        destroyWindows();
    }

    void switchingRetitlesEveryOpenWindowAndKeepsWhatTheUserDid_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");  // empty: the window's title
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        const auto row = [](const char* window, const char* control, const char* what, const char* russian,
                            const char* english) {
            QTest::addRow("%s %s %s", window, control, what)
                << QString::fromUtf8(window) << QString::fromUtf8(control) << QString::fromUtf8(what)
                << QString::fromUtf8(russian) << QString::fromUtf8(english);
        };
        row("editor", "Button1", "", "Справка", "Help");
        row("editor", "Button16", "", "Выход", "Exit");
        row("editor", "ButtonDHB2", "", "Показать!", "Show!");
        row("editor", "StaticText1", "", "     Щелкайте по сегментам индикатора для получения кода символа!",
            "     Click the indicator's segments to get the character's code!");
        row("editor", "EditSymbolHEX1", "toolTip", "Значение от 0 до FF", "Value from 0 to FF");
        row("editor", "DigitLed6", "toolTip", "Символ: пусто\nВ режиме Code B: 0", "Character: blank\nIn Code B mode: 0");
        row("editor", "DisplayWindowAction", "", "Индикатор целиком…", "Whole Display…");
        // A text that is the same in both languages has a row as well: the switch must leave it as
        // it is.
        row("editor", "StaticText11", "", "DEC", "DEC");
        row("help", "", "", "Справка по работе с ПО для управления MAX7219", "Help on the MAX7219 control software");
        row("help", "BrowserRetry", "", "Попробовать снова", "Try again");
        row("help", "Button1", "", "Ok!", "Ok!");
        // windowTitle returns the raw title, so the [*] that Qt replaces with the modified mark on
        // screen is part of the comparison.
        row("display", "", "", "Индикатор целиком[*] — Quorvel", "Whole Display[*] — Quorvel");
        row("display", "TextLabel", "", "&Текст:", "&Text:");
        row("display", "TextEdit", "placeholder", "Что показать, например 12.5 HELP", "What to show, for example 12.5 HELP");
        row("display", "DecodeCombo", "0", "нет", "none");
        // The ampersands are compared too, so a row also fixes each language's shortcut letter:
        // here г in Russian and 0 in English.
        row("display", "DigitOrderLabel", "", "Ре&гистр 1 (DIG0):", "Register 1 (DIG&0):");
        row("display", "CommonAnodeCheck", "", "Общий &анод", "Common &anode");
        row("display", "ClearPictureAction", "", "&Очистить", "&Clear");
        row("display", "CopyArduino", "", "Копировать", "Copy");
        row("display", "RegisterTable", "", "Драйвер 0", "Driver 0");
        row("display", "ConnectionBox", "", "Подключение", "Connection");
        row("display", "ConnectButton", "", "Подключить", "Connect");
        row("display", "UndoAction", "", "&Отменить: ввод текста", "&Undo Text");  // a step taken before the switch
        row("display", "DigitPlaceLabel", "", "Разряд 0 из 8: драйвер 0, регистр 8 (DIG7)",
            "Digit 0 of 8: driver 0, register 8 (DIG7)");
    }

    // Each row runs the whole round trip in fresh windows: Russian, English, Russian again. One
    // control's text is compared at each stop, and the user's input after the first switch.
    void switchingRetitlesEveryOpenWindowAndKeepsWhatTheUserDid()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, what);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        startWindows({});
        DisplayWindow& display = windows->display();
        // What the user did, which a switch must leave alone.
        typeInto("EditSymbolDEC1", QStringLiteral("12"));
        display.findChild<QComboBox*>(QStringLiteral("WiringCombo"))->setEditText(QStringLiteral("pgfedcba"));
        auto* text = display.findChild<QLineEdit*>(QStringLiteral("TextEdit"));
        // Typed after the wiring is set, so that the text is the latest step and the UndoAction
        // row finds it named there.
        QTest::keyClicks(text, QStringLiteral("12.5"));
        auto* digits = display.findChild<QWidget*>(QStringLiteral("Display"));
        digits->setFocus();
        // Home puts the cursor on digit 0, the place the DigitPlaceLabel row expects to read in
        // both languages.
        QTest::keyClick(digits, Qt::Key_Home);

        QWidget* shown = window == QLatin1String("editor") ? static_cast<QWidget*>(editor)
                         : window == QLatin1String("help")  ? static_cast<QWidget*>(help)
                                                            : &display;
        QCOMPARE(textOf(shown, control, what), russian);
        QCOMPARE(languageEntryText(), QStringLiteral("English interface"));

        pickLanguageEntry();
        QCOMPARE(quorvel::CurrentInterfaceLanguage(), InterfaceLanguage::English);
        QCOMPARE(textOf(shown, control, what), english);
        QCOMPARE(languageEntryText(), QStringLiteral("Русский интерфейс"));
        QCOMPARE(field("EditSymbolDEC1")->text(), QStringLiteral("12"));
        QCOMPARE(text->text(), QStringLiteral("12.5"));
        QCOMPARE(display.findChild<QComboBox*>(QStringLiteral("WiringCombo"))->currentText(), QStringLiteral("pgfedcba"));
        // The four keys of 12.5 make one step and the wiring another, which gives 2; a language
        // switch is not a step to undo.
        QCOMPARE(display.document().historySize(), 2);  // the text, the wiring: nothing added, nothing lost

        pickLanguageEntry();
        QCOMPARE(quorvel::CurrentInterfaceLanguage(), InterfaceLanguage::Russian);
        QCOMPARE(textOf(shown, control, what), russian);
        QCOMPARE(languageEntryText(), QStringLiteral("English interface"));
        QCOMPARE(errors, QStringList());
    }

    void qtsOwnTextsFollow()
    {
        startWindows({});
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Да"));
        pickLanguageEntry();
        // A second box is built after the switch, because the test asks what a new box shows; the
        // first one is not looked at again.
        QMessageBox english(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(english.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
    }

    void theChoiceIsKeptBesideThePositionsAndSurvivesARestart()
    {
        startWindows("[Form1]\nLeft=300\nTop=200\n");
        pickLanguageEntry();
        // The comparison is byte for byte: the section already there keeps its lines and order,
        // and the new one is added after it.
        QCOMPARE(settingsFile(), QByteArray("[Form1]\nLeft=300\nTop=200\n[Interface]\nLanguage=en\n"));

        // The next start, in the same directory, as the program starts.
        windows.reset();
        // Back to Russian before the restart, so that English afterwards can only have come from
        // the file.
        quorvel::SetInterfaceLanguage(InterfaceLanguage::Russian);
        restartWindows();
        QCOMPARE(quorvel::CurrentInterfaceLanguage(), InterfaceLanguage::English);
        QCOMPARE(button("Button1")->text(), QStringLiteral("Help"));
        QCOMPARE(editor->pos(), QPoint(300, 200));

        pickLanguageEntry();
        // Going back writes ru and does not drop the key. The difference matters under an English
        // locale, where a start without a kept choice would be English.
        QVERIFY(settingsFile().endsWith("[Interface]\nLanguage=ru\n"));
        QCOMPARE(button("Button1")->text(), QStringLiteral("Справка"));
        QCOMPARE(errors, QStringList());
    }

    void aKeptValueOrElseTheLocaleChoosesTheLanguage_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QByteArray>("lang");  // the LANG of the start; LC_ALL and LC_MESSAGES unset
        QTest::addColumn<bool>("english");
        const QByteArray c("C.UTF-8");
        QTest::newRow("en") << QByteArray("[Interface]\nLanguage=en\n") << c << true;
        // The carriage return must not count as part of the value, or "en\r" would not match en.
        QTest::newRow("en, Windows line ends") << QByteArray("[Interface]\r\nLanguage=en\r\n") << c << true;
        QTest::newRow("ru") << QByteArray("[Interface]\nLanguage=ru\n") << c << false;
        // LANG is C in this row and the next two, which by itself gives Russian, so they would
        // fail if such a value were taken for English.
        QTest::newRow("unknown") << QByteArray("[Interface]\nLanguage=fr\n") << c << false;
        QTest::newRow("a word") << QByteArray("[Interface]\nLanguage=English\n") << c << false;
        QTest::newRow("empty") << QByteArray("[Interface]\nLanguage=\n") << c << false;
        QTest::newRow("another section") << QByteArray("[Form1]\nLanguage=en\n") << c << false;
        QTest::newRow("no file") << QByteArray() << c << false;
        // With no kept choice, the system's locale; a kept one always wins.
        QTest::newRow("no file, German") << QByteArray() << QByteArray("de_DE.UTF-8") << true;
        QTest::newRow("no file, Russian") << QByteArray() << QByteArray("ru_RU.UTF-8") << false;
        QTest::newRow("no file, POSIX") << QByteArray() << QByteArray("POSIX") << false;
        QTest::newRow("no file, nothing set") << QByteArray() << QByteArray() << false;
        // An empty value counts as no choice at all: the locale decides, and here it gives
        // English.
        QTest::newRow("empty, English") << QByteArray("[Interface]\nLanguage=\n") << QByteArray("en_GB.UTF-8") << true;
        QTest::newRow("ru kept, English") << QByteArray("[Interface]\nLanguage=ru\n") << QByteArray("en_US.UTF-8")
                                          << false;
    }

    void aKeptValueOrElseTheLocaleChoosesTheLanguage()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, lang);
        QFETCH(bool, english);
        // qgetenv returns a null array for an unset variable and an empty one for a variable set
        // to nothing; the restoring loop relies on that difference.
        const QByteArray saved[3] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        // The environment has to be ready before startWindows, since the language is chosen during
        // the start.
        qputenv("LANG", lang);
        startWindows(settings);
        // Restored before the first comparison, because a failing QCOMPARE returns at once and
        // would leave the changed variables to later rows.
        for (const auto& [name, value] : {std::pair{"LC_ALL", saved[0]}, {"LC_MESSAGES", saved[1]}, {"LANG", saved[2]}})
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
        QCOMPARE(quorvel::CurrentInterfaceLanguage(), english ? InterfaceLanguage::English : InterfaceLanguage::Russian);
        QCOMPARE(button("Button16")->text(), english ? QStringLiteral("Exit") : QStringLiteral("Выход"));
        QCOMPARE(settingsFile(), settings);  // reading writes nothing
    }

    void theFirstLocaleVariableSetWins()
    {
        using quorvel::LanguageOfLocale;
        QCOMPARE(LanguageOfLocale("ru_RU.UTF-8", "en_US.UTF-8", "en_US.UTF-8"), InterfaceLanguage::Russian);
        // An empty string is passed over, so fr_FR decides and the ru_RU behind it is not reached.
        // Any language other than Russian gives English.
        QCOMPARE(LanguageOfLocale("", "fr_FR", "ru_RU"), InterfaceLanguage::English);
        QCOMPARE(LanguageOfLocale("", "", "ru"), InterfaceLanguage::Russian);
        // C counts as set: it ends the search with Russian, and de_DE, which alone would give
        // English, is not considered.
        QCOMPARE(LanguageOfLocale("C", "", "de_DE"), InterfaceLanguage::Russian);
        QCOMPARE(LanguageOfLocale("", "", "C.utf8"), InterfaceLanguage::Russian);
        QCOMPARE(LanguageOfLocale("", "", "uk_UA.UTF-8"), InterfaceLanguage::English);
    }

    void aChoiceThatCannotBeKeptIsToldAndStillTakesEffect()
    {
        startWindows({});
        // Removed only after the start, which needs the directory; from here on installation.ini
        // cannot be written.
        QVERIFY(QDir(dir->path()).removeRecursively());
        pickLanguageEntry();
        QCOMPARE(button("Button1")->text(), QStringLiteral("Help"));
        // One failed write gives exactly one message. Only its beginning is compared, as the rest
        // is left open here.
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.front().startsWith(QStringLiteral("Unable to write to ")), qPrintable(errors.front()));
    }
};

QUORVEL_GUI_TEST_MAIN(InterfaceLanguageTest)
#include "interface_language_test.moc"
