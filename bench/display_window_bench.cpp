// The display window, timed through real Qt events, as the program builds it.
//
//   display_window_bench open        the window's first opening in this
//                                    process, then a second one: from
//                                    creating it until it is painted
//   display_window_bench keystroke   a key typed into the text line of a
//                                    64-driver, 512-digit display, until the
//                                    display and every output are updated
//                                    and the window is painted again
//   display_window_bench show [W H]  shows a chain of two 8-digit drivers
//                                    with "12.5 HELP" until it is closed,
//                                    for screenshots
//
// Prints lines "<figure> <value>" (milliseconds); bench/run gathers them.
#include "Unit3.h"

#include "Application.h"
#include "DisplayView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Report(const char* figure, double value)
{
    std::printf("%s %.3f\n", figure, value);
    std::fflush(stdout);
}

double Millis(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// From creating the window until it has been painted on screen.
double OpenMillis()
{
    QElapsedTimer timer;
    timer.start();
    auto window = std::make_unique<TForm3>();
    window->resize(1100, 760);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return -1;
    window->repaint();
    const double ms = Millis(timer);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    return ms;
}

int Open()
{
    Report("display_open_first_ms", OpenMillis());
    Report("display_open_second_ms", OpenMillis());
    return 0;
}

int Keystroke()
{
    TForm3 window;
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
    constexpr int kRuns = 200;
    std::vector<double> withPaint;
    std::vector<double> withoutPaint;
    const Qt::Key keys[] = {Qt::Key_8, Qt::Key_Backspace};
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(line, keys[i % 2]);
        withoutPaint.push_back(Millis(timer));
        window.repaint();
        withPaint.push_back(Millis(timer));
    }
    // Typing at the start moves every digit of the display.
    line->home(false);
    std::vector<double> shifting;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(line, keys[i % 2]);
        if (i % 2)
            line->home(false);
        window.repaint();
        shifting.push_back(Millis(timer));
    }
    Report("display_keystroke_update_ms", Median(withoutPaint));
    Report("display_keystroke_painted_ms", Median(withPaint));
    Report("display_keystroke_shift_all_painted_ms", Median(shifting));
    Report("display_keystroke_painted_worst_ms", *std::max_element(withPaint.begin(), withPaint.end()));
    window.setDesign({});  // nothing to ask about on the way out
    return 0;
}

int Show(int width, int height)
{
    auto* window = new TForm3;
    quorvel::DisplayDesign design;
    design.layout.drivers = 2;
    design.layout.digitsPerDriver = 8;
    design.frames[0].text = "12.5 HELP";
    window->setDesign(design);
    window->resize(width, height);
    window->findChild<DisplayView*>()->setSelectedPosition(1);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv)
{
    quorvel::Application app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QStringLiteral("open"))
        return Open();
    if (mode == QStringLiteral("keystroke"))
        return Keystroke();
    if (mode == QStringLiteral("show"))
        return Show(argc > 3 ? std::atoi(argv[2]) : 1040, argc > 3 ? std::atoi(argv[3]) : 720);
    std::fprintf(stderr, "usage: display_window_bench open | keystroke | show [WIDTH HEIGHT]\n");
    return 2;
}
