// In-process benchmarks of Quorvel's windows, driven with real Qt events
// through the ui library, as the program itself is built.
//
//   quorvel_bench interaction   click and show latency, with and without the
//                               window's repaint
//   quorvel_bench paste         1 MB and 4 MB pasted into each field and shown
//   quorvel_bench help          "Справка" to the local document loaded, the
//                               first time in this process, then a second
//                               time (run in a directory holding the document)
//
// Prints lines "<figure> <value>"; bench/run gathers them into its table.
#include "BenchFigures.h"
#include "Application.h"
#include "CodeField.h"
#include "ErrorDisplay.h"
#include "ProgramWindows.h"
#include "SegmentCell.h"
#include "Unit1.h"
#include "Unit2.h"
#include "editor/number_texts.h"
#include "editor/segment_editor.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

template <typename T>
T* Find(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

// A click's time: from its release, the event that runs the action, until
// the fields and cells are updated; with `repaint`, until the window has
// been painted again as well. The press comes before the clock starts: a
// push button paints itself pressed at once, before anything of ours runs.
double ClickMicros(TForm1& editor, QWidget* target, bool repaint)
{
    constexpr int kRuns = 2000;
    std::vector<double> times;
    times.reserve(kRuns);
    for (int i = 0; i < kRuns; ++i) {
        QTest::mousePress(target, Qt::LeftButton);
        QElapsedTimer timer;
        timer.start();
        QTest::mouseRelease(target, Qt::LeftButton);
        if (repaint)
            editor.repaint();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
    }
    return Median(times);
}

int Interaction(TForm1& editor)
{
    SegmentCell* top = Find<SegmentCell>(&editor, "DigitLed6");
    QPushButton* showDec = Find<QPushButton>(&editor, "ButtonDHB1");
    CodeField* dec = Find<CodeField>(&editor, "EditSymbolDEC1");

    Report("click_us", ClickMicros(editor, top, false));
    Report("click_repaint_us", ClickMicros(editor, top, true));
    // Each show of a changing value rewrites fields and cells: DEC alternates
    // between two codes.
    int flip = 0;
    QObject::connect(showDec, &QPushButton::pressed, dec,
                     [&] { dec->setText((flip++ & 1) ? QStringLiteral("112") : QStringLiteral("45")); });
    Report("show_us", ClickMicros(editor, showDec, false));
    Report("show_repaint_us", ClickMicros(editor, showDec, true));
    QObject::disconnect(showDec, &QPushButton::pressed, dec, nullptr);

    // The show handler alone, without the button's own press and release.
    std::vector<double> times;
    for (int i = 0; i < 2000; ++i) {
        dec->setText((i & 1) ? QStringLiteral("112") : QStringLiteral("45"));
        QElapsedTimer timer;
        timer.start();
        editor.ButtonDHB1Click(showDec);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
    }
    Report("show_handler_us", Median(times));
    return 0;
}

int Paste(TForm1& editor)
{
    // Large pastes: each field gets 1 MB, then 4 MB, through the clipboard
    // and Ctrl+V, and its show button is pressed. DEC's text is refused (too
    // large a number), HEX's and BIN's are valid codes behind leading zeros.
    struct Row {
        const char* name;
        const char* field;
        const char* button;
        std::function<QString(int)> text;
    };
    const Row rows[] = {
        {"dec", "EditSymbolDEC1", "ButtonDHB1", [](int n) { return QString(n, QLatin1Char('7')); }},
        {"hex", "EditSymbolHEX1", "ButtonDHB2",
         [](int n) { return QString(n - 2, QLatin1Char('0')) + QStringLiteral("1F"); }},
        {"bin", "EditSymbolBIN1", "ButtonDHB3",
         [](int n) { return QString(n - 1, QLatin1Char('0')) + QStringLiteral("1"); }},
    };
    int errors = 0;
    quorvel::SetErrorPresenter([&](const QString&) { ++errors; });
    for (const Row& row : rows) {
        CodeField* field = Find<CodeField>(&editor, row.field);
        QPushButton* button = Find<QPushButton>(&editor, row.button);
        double perMb[2] = {};
        for (int k = 0; k < 2; ++k) {
            const int megabytes = k == 0 ? 1 : 4;
            const QString text = row.text(megabytes << 20);
            std::vector<double> times;
            for (int run = 0; run < 5; ++run) {
                field->clear();
                QGuiApplication::clipboard()->setText(text);
                field->setFocus();
                QElapsedTimer timer;
                timer.start();
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
                QTest::mouseClick(button, Qt::LeftButton);
                editor.repaint();
                times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            }
            perMb[k] = Median(times) / megabytes;

            // The same show without the line edit: our own share of the time.
            quorvel::EditorState state = editor.editorState();
            std::vector<double> coreTimes;
            for (int run = 0; run < 5; ++run) {
                QElapsedTimer timer;
                timer.start();
                try {
                    state = quorvel::ShowCode(state, *quorvel::RowOfShowButton(row.button));
                } catch (const quorvel::ConversionError&) {
                }
                coreTimes.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            }
            Report(QStringLiteral("paste_%1_%2mb_core_ms_per_mb").arg(row.name).arg(megabytes).toLatin1().constData(),
                   Median(coreTimes) / megabytes);
            Report(QStringLiteral("paste_%1_%2mb_ms_per_mb").arg(row.name).arg(megabytes).toLatin1().constData(),
                   perMb[k]);
        }
        Report(QStringLiteral("paste_%1_growth").arg(row.name).toLatin1().constData(), perMb[1] * 4 / perMb[0]);
    }
    return errors == 10 ? 0 : 1;  // DEC refused each time, HEX and BIN never
}

// Waits until the browser has finished loading `url`; gives the time taken
// since `timer` started, in milliseconds.
double WaitForLoad(QWebEngineView* view, const QUrl& url, const QElapsedTimer& timer)
{
    QEventLoop loop;
    double ms = -1;
    QObject::connect(view, &QWebEngineView::loadFinished, &loop, [&](bool ok) {
        if (ok && view->url() == url) {
            ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            loop.quit();
        }
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    return ms;
}

int Help(TForm1& editor, TForm2& help)
{
    QPushButton* helpButton = Find<QPushButton>(&editor, "Button1");
    QPushButton* ok = Find<QPushButton>(&help, "Button1");
    const QUrl document = QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("indexquorvel.html")));

    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(helpButton, Qt::LeftButton);
    const double first = WaitForLoad(qobject_cast<QWebEngineView*>(help.browser()), document, timer);
    Report("help_first_ms", first);

    QTest::mouseClick(ok, Qt::LeftButton);
    QTest::qWait(200);
    timer.restart();
    QTest::mouseClick(helpButton, Qt::LeftButton);
    const double second = WaitForLoad(qobject_cast<QWebEngineView*>(help.browser()), document, timer);
    Report("help_second_ms", second);
    return first > 0 && second > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    quorvel::Application app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    quorvel::ProgramWindows windows;
    TForm1& editor = windows.editor();
    TForm2& help = windows.help();
    editor.move(100, 100);
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor))
        return 1;
    if (mode == QLatin1String("interaction"))
        return Interaction(editor);
    if (mode == QLatin1String("paste"))
        return Paste(editor);
    if (mode == QLatin1String("help"))
        return Help(editor, help);
    std::fprintf(stderr, "usage: quorvel_bench interaction|paste|help\n");
    return 2;
}
