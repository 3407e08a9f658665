// The display window, timed through real Qt events, as the program builds it.
//
//   display_window_bench open        the window's first opening in this
//                                    process, with the editor shown as in
//                                    the program, then a second one: from
//                                    creating it until it is painted
//   display_window_bench keystroke   a key typed into the text line of a
//                                    64-driver, 512-digit display, until the
//                                    display and every output are updated
//                                    and the window is painted again
//   display_window_bench matrix      a key typed into the text line of a
//                                    32×8 FC-16 display (4 modules) and of a
//                                    64×16 one (16 modules in 2 rows), until
//                                    the matrix and every output are updated
//                                    and the window is painted again
//   display_window_bench big         big designs: a pixel drawn on 500 frames
//                                    of 64 modules, a key typed on 10,000
//                                    frames with each tab shown, the
//                                    16 MB design opened
//   display_window_bench language    the interface language switched with
//                                    the editor, the help window and a
//                                    two-driver display window open, until
//                                    every window is retitled and painted
//   display_window_bench show [W H [TEXT]]  shows a chain of two 8-digit
//                                    drivers with "12.5 HELP" (or TEXT)
//                                    until it is closed, for screenshots
//
// Prints lines "<figure> <value>" (milliseconds); bench/run gathers them.
#include "BenchFigures.h"
#include "Unit1.h"
#include "DisplayWindow.h"

#include "Application.h"
#include "DigitWidget.h"
#include "DisplayView.h"
#include "InterfaceLanguage.h"
#include "MatrixView.h"
#include "ProgramWindows.h"
#include "Unit2.h"
#include "design/design_file_writer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

double Millis(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

struct PaintCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

// The process's processor time: on a busy machine it says what the work
// costs, where the wall clock also counts the waits for a processor.
double CpuMillis()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// From creating the window until it has been painted on screen.
double OpenMillis(double* cpu)
{
    const double cpuStart = CpuMillis();
    QElapsedTimer timer;
    timer.start();
    auto window = std::make_unique<DisplayWindow>();
    window->resize(1100, 760);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return -1;
    window->repaint();
    const double ms = Millis(timer);
    *cpu = CpuMillis() - cpuStart;
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    return ms;
}

int Open()
{
    // As in the program: the editor is up when the display window is first
    // asked for.
    TForm1 editor;
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor))
        return 1;
    QApplication::processEvents();
    double cpu = 0;
    Report("display_open_first_ms", OpenMillis(&cpu));
    Report("display_open_first_cpu_ms", cpu);
    Report("display_open_second_ms", OpenMillis(&cpu));
    Report("display_open_second_cpu_ms", cpu);
    return 0;
}

int Keystroke()
{
    DisplayWindow window;
    quorvel::DisplayDesign design;
    design.layout.drivers = 64;
    design.layout.digitsPerDriver = 8;
    std::string text;
    const char* words[] = {"12.5 ", "HELP ", "-3.14", "StOP ", "88-88", "°C   "};
    for (int i = 0; text.size() < 480; ++i)
        text += words[i % 6];
    design.frames[0].text = text;
    window.setDesign(design);
    window.resize(1280, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto* line = window.findChild<QLineEdit*>(QStringLiteral("TextEdit"));
    line->setFocus();
    line->end(false);
    QApplication::processEvents();

    // Type a character, then take it back: each is one keystroke that
    // changes every digit after the caret's end of the text.
    // "Painted": the window paints what changed, as after any event, and
    // puts it on screen; "whole": the whole window is painted again.
    constexpr int kRuns = 200;
    const Qt::Key keys[] = {Qt::Key_8, Qt::Key_Backspace};
    std::vector<double> cpuTimes;
    const auto measure = [&](bool atStart, bool whole) {
        std::vector<double> times;
        cpuTimes.clear();
        for (int i = 0; i < kRuns; ++i) {
            if (atStart)
                line->home(false);
            else
                line->end(false);
            QApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            const double cpuStart = CpuMillis();
            // Backspace takes back the 8 at the end, Delete the one at the start.
            QTest::keyClick(line, i % 2 == 0 ? Qt::Key_8 : atStart ? Qt::Key_Delete : Qt::Key_Backspace);
            if (whole)
                window.repaint();
            else
                QApplication::processEvents();
            times.push_back(Millis(timer));
            cpuTimes.push_back(CpuMillis() - cpuStart);
        }
        return times;
    };
    QElapsedTimer timer;
    std::vector<double> updates;
    for (int i = 0; i < kRuns; ++i) {
        timer.start();
        QTest::keyClick(line, keys[i % 2]);
        updates.push_back(Millis(timer));
        QApplication::processEvents();
    }
    Report("display_keystroke_update_ms", Median(updates));
    // Typing at the end changes one digit; at the start, every digit moves.
    const std::vector<double> atEnd = measure(false, false);
    // Each keystroke at the start repaints the first digit: count that it does.
    PaintCounter paints;
    window.findChild<DisplayView*>()->digit(0)->installEventFilter(&paints);
    const std::vector<double> atStart = measure(true, false);
    window.findChild<DisplayView*>()->digit(0)->removeEventFilter(&paints);
    Report("display_keystroke_start_paints_of_first_digit", paints.count);
    Report("display_keystroke_end_painted_ms", Median(atEnd));
    Report("display_keystroke_start_painted_ms", Median(atStart));
    Report("display_keystroke_start_painted_cpu_ms", Median(cpuTimes));
    Report("display_keystroke_start_painted_worst_ms", *std::max_element(atStart.begin(), atStart.end()));
    Report("display_keystroke_start_whole_window_ms", Median(measure(true, true)));
    window.setDesign({});  // nothing to ask about on the way out
    return 0;
}

// A keystroke on a matrix of `drivers` FC-16 modules in `rows` rows, typed
// at the start of a text that fills the top row, so that every column moves.
double MatrixKeystrokeMillis(int drivers, int rows)
{
    DisplayWindow window;
    quorvel::DisplayDesign design;
    design.layout = quorvel::AsMatrix(design.layout, quorvel::kFc16);
    design.layout.drivers = drivers;
    design.layout.rows = rows;
    design.frames[0].text = drivers / rows > 4 ? "Привет, Hello!" : "Hi!";
    window.setDesign(design);
    window.resize(1280, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return -1;
    auto* line = window.findChild<QLineEdit*>(QStringLiteral("TextEdit"));
    line->setFocus();
    QApplication::processEvents();
    constexpr int kRuns = 200;
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        line->home(false);
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(line, i % 2 == 0 ? Qt::Key_I : Qt::Key_Delete);
        QApplication::processEvents();
        times.push_back(Millis(timer));
    }
    window.setDesign({});
    return Median(times);
}

int MatrixKeystroke()
{
    Report("matrix_keystroke_4_modules_painted_ms", MatrixKeystrokeMillis(4, 1));
    Report("matrix_keystroke_16_modules_2_rows_painted_ms", MatrixKeystrokeMillis(16, 2));
    return 0;
}

int Language()
{
    quorvel::ProgramWindows windows;
    DisplayWindow& display = windows.display();
    const std::initializer_list<QWidget*> open{&windows.editor(), &windows.help(), &display};
    quorvel::DisplayDesign design;
    design.layout.drivers = 2;
    design.frames[0].text = "12.5 HELP";
    display.setDesign(design);
    display.resize(1100, 760);
    for (QWidget* window : open) {
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return 1;
    }
    QApplication::processEvents();
    constexpr int kRuns = 40;
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        quorvel::SetInterfaceLanguage(i % 2 == 0 ? quorvel::InterfaceLanguage::English
                                                 : quorvel::InterfaceLanguage::Russian);
        QApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        for (QWidget* window : open)
            window->repaint();
        times.push_back(Millis(timer));
    }
    Report("language_switch_ms", Median(times));
    return 0;
}

int Show(int width, int height, const char* text)
{
    auto* window = new DisplayWindow;
    quorvel::DisplayDesign design;
    design.layout.drivers = 2;
    design.layout.digitsPerDriver = 8;
    design.frames[0].text = text;
    window->setDesign(design);
    window->resize(width, height);
    window->findChild<DisplayView*>()->setSelectedPosition(1);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return QApplication::exec();
}

}  // namespace

// Big designs in the window. A pixel drawn on a 500-frame design of 64
// FC-16 modules in 8 rows, random pixels drawn on every frame: processor
// time from the click to the repaint. A key typed into a 10,000-frame
// design of 64 modules of text, with each output tab shown in turn: the
// window thread's processor time until it is painted, for the slowest tab,
// and the longest wait for any key. The 16 MB design (3,900 frames of 64 modules
// in a row, every pixel drawn) opened: until the window is painted.
quorvel::DisplayDesign BigMatrix(std::size_t frames, int rows, bool everyPixel)
{
    quorvel::DisplayDesign design;
    design.layout = quorvel::AsMatrix(design.layout, quorvel::kFc16);
    design.layout.drivers = 64;
    design.layout.rows = rows;
    design.frames.assign(frames, quorvel::Frame{});
    std::uint32_t seed = 7;
    for (quorvel::Frame& frame : design.frames) {
        frame.text = "Hi!";
        for (int row = 0; row < 8 * rows; ++row)
            for (int column = 0; column < 512 / rows; ++column) {
                seed = seed * 1664525u + 1013904223u;
                const auto kind = (seed >> 16) % 3;
                if (everyPixel || kind != 2)
                    frame.customPixels.Set({row, column}, kind == 0);
            }
    }
    return design;
}

int BigDesigns()
{
    {
        DisplayWindow window;
        window.setDesign(BigMatrix(500, 8, false));
        window.setCurrentFrame(250);
        window.resize(1366, 768);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 1;
        auto* view = window.findChild<MatrixView*>();
        std::vector<double> clicks;
        for (int i = 0; i < 100; ++i) {
            const QPoint at = view->ledRect(i % 64, (i * 7) % 64).center();
            QApplication::processEvents();
            const double start = CpuMillis();
            QTest::mouseClick(view, i % 3 == 0 ? Qt::RightButton : Qt::LeftButton, {}, at);
            QApplication::processEvents();
            clicks.push_back(CpuMillis() - start);
        }
        Report("big_pixel_click_500_frames_cpu_ms", Median(clicks));
        window.setDesign({});
    }
    {
        DisplayWindow window;
        quorvel::DisplayDesign design = BigMatrix(1, 1, false);
        design.frames.assign(10000, quorvel::Frame{});
        for (std::size_t i = 0; i < design.frames.size(); ++i)
            design.frames[i].text = "Frame " + std::to_string(i);
        window.setDesign(design);
        window.setCurrentFrame(5000);
        window.resize(1366, 768);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 1;
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("OutputTabs"));
        auto* line = window.findChild<QLineEdit*>(QStringLiteral("TextEdit"));
        // The window's own thread: a big sketch is written on another.
        const auto threadMillis = [] {
            timespec now{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
            return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
        };
        // Each tab shown in turn; the figures are the worst tab's.
        double slowestTab = 0, worstKey = 0;
        QString slowestName;
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (!tabs->isTabVisible(tab))
                continue;
            tabs->setCurrentIndex(tab);
            line->setFocus();
            line->end(false);
            QTest::qWait(50);
            std::vector<double> keys;
            for (int i = 0; i < 30; ++i) {
                const double start = threadMillis();
                QElapsedTimer timer;
                timer.start();
                QTest::keyClick(line, i % 2 == 0 ? Qt::Key_8 : Qt::Key_Backspace);
                QApplication::processEvents();
                keys.push_back(threadMillis() - start);
                worstKey = std::max(worstKey, Millis(timer));
                QTest::qWait(i % 10 == 9 ? 1500 : 30);  // typing, and now and then a pause
            }
            if (Median(keys) >= slowestTab) {
                slowestTab = Median(keys);
                slowestName = tabs->tabText(tab);
            }
        }
        std::fprintf(stderr, "slowest tab: %s\n", qPrintable(slowestName));
        Report("big_keystroke_10000_frames_cpu_ms", slowestTab);
        Report("big_keystroke_10000_frames_worst_ms", worstKey);
        window.setDesign({});
    }
    {
        const QString path = QDir::temp().filePath(QStringLiteral("quorvel-bench-16mb.json"));
        {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return 1;
            file.write(QByteArray::fromStdString(quorvel::SaveDesign(BigMatrix(3900, 1, true))));
        }
        DisplayWindow window;
        window.resize(1366, 768);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 1;
        QElapsedTimer timer;
        timer.start();
        if (!window.openDesign(path))
            return 1;
        window.repaint();
        Report("big_open_16mb_design_ms", Millis(timer));
        QFile::remove(path);
        window.setDesign({});
    }
    return 0;
}

int main(int argc, char** argv)
{
    quorvel::Application app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QStringLiteral("open"))
        return Open();
    if (mode == QStringLiteral("keystroke"))
        return Keystroke();
    if (mode == QStringLiteral("language"))
        return Language();
    if (mode == QStringLiteral("matrix"))
        return MatrixKeystroke();
    if (mode == QStringLiteral("big"))
        return BigDesigns();
    if (mode == QStringLiteral("show"))
        return Show(argc > 3 ? std::atoi(argv[2]) : 1040, argc > 3 ? std::atoi(argv[3]) : 720, argc > 4 ? argv[4] : "12.5 HELP");
    std::fprintf(stderr, "usage: display_window_bench open | keystroke | matrix | language | show [WIDTH HEIGHT [TEXT]]\n");
    return 2;
}
