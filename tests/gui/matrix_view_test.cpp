// The matrix display's view on the offscreen platform: what a click, a drag
// and the keyboard draw, where each LED is, and what colour it shows.
#include "MatrixView.h"
#include "workbench/stroke_line.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <optional>

using quorvel::LedColour;
using quorvel::Picture;

namespace {

// What the user drew: a stroke's first LED and value (strokeBegun), or a
// key's pixel (pixelDrawn).
struct Drawn {
    int row;
    int column;
    bool lit;
    friend bool operator==(const Drawn&, const Drawn&) = default;
};

QList<Drawn> DrawnBy(const QSignalSpy& spy)
{
    QList<Drawn> drawn;
    for (const QList<QVariant>& arguments : spy)
        drawn.push_back({arguments[0].toInt(), arguments[1].toInt(), arguments[2].toBool()});
    return drawn;
}

// Colours as close as antialiasing and rounding leave them.
bool Near(QColor a, QColor b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

int Distance(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

}  // namespace

class MatrixViewTest : public QObject
{
    Q_OBJECT

    // A view as the window keeps it: what the user draws goes into the
    // picture, a stroke's LEDs with the line between two the view saw
    // filled in (as the workbench does), and the view is shown the picture
    // again at once.
    std::unique_ptr<MatrixView> view;
    Picture picture;
    std::optional<quorvel::Pixel> strokeAt;  // the stroke's last LED
    bool strokeLit = false;
    int strokes = 0;  // strokes ended

    void draw(int row, int column, bool lit)
    {
        picture.Set(row, column, lit ? 1 : 0);
        view->setPicture(picture);
    }

    void makeView(int modulesPerRow, int moduleRows, QSize size = {})
    {
        view = std::make_unique<MatrixView>();
        view->setShape(modulesPerRow, moduleRows);
        picture = Picture(8 * modulesPerRow, 8 * moduleRows);
        strokeAt.reset();
        strokes = 0;
        view->setPicture(picture);
        QObject::connect(view.get(), &MatrixView::pixelDrawn, view.get(), [this](int row, int column, bool lit) {
            QVERIFY(!strokeAt);  // never in a stroke
            draw(row, column, lit);
        });
        QObject::connect(view.get(), &MatrixView::strokeBegun, view.get(), [this](int row, int column, bool lit) {
            QVERIFY(!strokeAt);
            strokeAt = quorvel::Pixel{row, column};
            strokeLit = lit;
            draw(row, column, lit);
        });
        QObject::connect(view.get(), &MatrixView::strokeMoved, view.get(), [this](int row, int column) {
            QVERIFY(strokeAt);
            QVERIFY(*strokeAt != (quorvel::Pixel{row, column}));  // only when it moved on
            for (const quorvel::Pixel& pixel : quorvel::StrokeLine(*strokeAt, {row, column}))
                draw(pixel.row, pixel.column, strokeLit);
            strokeAt = quorvel::Pixel{row, column};
        });
        QObject::connect(view.get(), &MatrixView::strokeEnded, view.get(), [this] {
            QVERIFY(strokeAt);
            strokeAt.reset();
            ++strokes;
        });
        view->resize(size.isValid() ? size : view->sizeHint());
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }

    void show(const Picture& shown)
    {
        picture = shown;
        view->setPicture(picture);
    }

    QPoint centre(int row, int column) const { return view->ledRect(row, column).center(); }

    void move(const QPoint& to, Qt::MouseButtons buttons)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(to), view->mapToGlobal(QPointF(to)), Qt::NoButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    }

private slots:
    void cleanup() { view.reset(); }

    void aClickTogglesTheLedUnderIt()
    {
        makeView(4, 1);
        Picture shown = picture;
        shown.Set(2, 13, 1);   // lit at the dimmest level
        shown.Set(5, 30, 16);  // and at the brightest
        show(shown);
        QSignalSpy spy(view.get(), &MatrixView::strokeBegun);
        QSignalSpy moved(view.get(), &MatrixView::strokeMoved);

        QTest::mouseClick(view.get(), Qt::LeftButton, {}, centre(2, 13));
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, centre(5, 30));
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, centre(6, 20));
        // Again on the LED the last click lit: dark again.
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, centre(6, 20));
        // The right button only ever paints dark.
        QTest::mouseClick(view.get(), Qt::RightButton, {}, centre(0, 0));
        QCOMPARE(DrawnBy(spy),
                 (QList<Drawn>{{2, 13, false}, {5, 30, false}, {6, 20, true}, {6, 20, false}, {0, 0, false}}));
        QCOMPARE(moved.count(), 0);  // a click is a stroke of one LED
        QCOMPARE(strokes, 5);
    }

    void aDragPaintsEveryLedItPassesWithOneValue()
    {
        makeView(4, 1);
        Picture shown = picture;
        shown.Set(3, 5, 1);
        shown.Set(3, 17, 16);
        show(shown);
        QSignalSpy begun(view.get(), &MatrixView::strokeBegun);
        QSignalSpy moved(view.get(), &MatrixView::strokeMoved);

        // From a dark LED: slowly over the first LEDs, back and forth, then in one jump to
        // the far end, across three module gaps, and back to the middle.
        QTest::mousePress(view.get(), Qt::LeftButton, {}, centre(3, 0));
        for (int column : {1, 2, 1, 0, 2, 3})
            move(centre(3, column), Qt::LeftButton);
        // Within one LED, and in the gap between two modules: nothing new.
        move(centre(3, 3) + QPoint(1, 1), Qt::LeftButton);
        move({(view->ledRect(3, 7).right() + view->ledRect(3, 8).left()) / 2, centre(3, 7).y()}, Qt::LeftButton);
        move(centre(3, 31), Qt::LeftButton);
        move(centre(3, 10), Qt::LeftButton);
        QTest::mouseRelease(view.get(), Qt::LeftButton, {}, centre(3, 10));

        QCOMPARE(DrawnBy(begun), (QList<Drawn>{{3, 0, true}}));
        QCOMPARE(moved.count(), 8);  // each LED the mouse was seen on after the one before
        QCOMPARE(strokes, 1);
        for (int column = 0; column < 32; ++column)
            QVERIFY2(picture.Lit(3, column), qPrintable(QString::number(column)));
        QVERIFY(!picture.Lit(2, 5) && !picture.Lit(4, 5));

        // A stroke that starts on a lit LED paints dark all the way, though
        // the LEDs it has passed go dark under it and some were dark before.
        shown = picture;
        shown.Set(3, 12, 0);
        shown.Set(3, 25, 0);
        show(shown);
        begun.clear();
        QTest::mousePress(view.get(), Qt::LeftButton, {}, centre(3, 31));
        move(centre(3, 0), Qt::LeftButton);
        QTest::mouseRelease(view.get(), Qt::LeftButton, {}, centre(3, 0));
        QCOMPARE(DrawnBy(begun), (QList<Drawn>{{3, 31, false}}));
        for (int column = 0; column < 32; ++column)
            QVERIFY(!picture.Lit(3, column));

        // A press in a gap starts the stroke on the first LED it reaches;
        // the right button paints dark.
        show(shown);
        begun.clear();
        const QPoint gap((view->ledRect(5, 15).right() + view->ledRect(5, 16).left()) / 2, centre(5, 15).y());
        QTest::mousePress(view.get(), Qt::RightButton, {}, gap);
        QCOMPARE(begun.count(), 0);
        move(centre(5, 16), Qt::RightButton);
        QTest::mouseRelease(view.get(), Qt::RightButton, {}, centre(5, 16));
        QCOMPARE(DrawnBy(begun), (QList<Drawn>{{5, 16, false}}));
        QCOMPARE(strokes, 3);
    }

    void theGapsBetweenModulesDrawNothing()
    {
        makeView(4, 2);
        QSignalSpy spy(view.get(), &MatrixView::strokeBegun);
        // Between two modules side by side, and between a module and the one
        // under it.
        const QPoint besides((view->ledRect(3, 7).right() + view->ledRect(3, 8).left()) / 2, centre(3, 7).y());
        const QPoint under(centre(7, 12).x(), (view->ledRect(7, 12).bottom() + view->ledRect(8, 12).top()) / 2);
        for (const QPoint& gap : {besides, under}) {
            QCOMPARE(view->pixelAt(gap), QPoint(-1, -1));
            QTest::mouseClick(view.get(), Qt::LeftButton, {}, gap);
            QTest::mouseClick(view.get(), Qt::RightButton, {}, gap);
        }
        QCOMPARE(spy.count(), 0);
        QCOMPARE(strokes, 0);
    }

    void everyModulesCornersAreWhereTheyAreDrawn()
    {
        makeView(4, 2);
        for (const QSize size : {view->sizeHint(), view->minimumSizeHint(), QSize(1333, 517), QSize(420, 900)}) {
            view->resize(size);
            const QRect inside = view->rect();
            // Modules stand apart more than the LEDs in them.
            const int ledGap = view->ledRect(0, 1).left() - view->ledRect(0, 0).right();
            QVERIFY(view->ledRect(0, 8).left() - view->ledRect(0, 7).right() > 2 * ledGap);
            QVERIFY(view->ledRect(8, 0).top() - view->ledRect(7, 0).bottom() > 2 * ledGap);
            QVERIFY(view->ledRect(0, 1).left() - view->ledRect(0, 0).left() >= MatrixView::kMinPitch);
            for (int moduleRow = 0; moduleRow < 2; ++moduleRow) {
                for (int module = 0; module < 4; ++module) {
                    for (const int row : {moduleRow * 8, moduleRow * 8 + 7}) {
                        for (const int column : {module * 8, module * 8 + 7}) {
                            const QRect led = view->ledRect(row, column);
                            const QPoint pixel(column, row);
                            QVERIFY2(inside.contains(led), qPrintable(QStringLiteral("%1×%2").arg(size.width()).arg(size.height())));
                            QCOMPARE(led.width(), led.height());
                            QCOMPARE(view->pixelAt(led.center()), pixel);
                            QCOMPARE(view->pixelAt(led.topLeft()), pixel);
                            QCOMPARE(view->pixelAt(led.bottomRight()), pixel);
                        }
                    }
                }
            }
        }
        // More room, larger LEDs.
        view->resize(view->minimumSizeHint());
        const int small = view->ledRect(0, 0).width();
        view->resize(view->minimumSizeHint() * 2);
        QVERIFY(view->ledRect(0, 0).width() > small);
    }

    void litAndDarkLedsShowTheirColours()
    {
        makeView(2, 1);
        Picture shown = picture;
        shown.Set(0, 0, 16);
        shown.Set(1, 1, 1);
        shown.Set(2, 2, 1);
        show(shown);
        Picture marks(16, 8);
        marks.Set(1, 1, 1);
        view->setMarked(marks);

        for (const LedColour colour : {LedColour::Red, LedColour::Green, LedColour::Blue}) {
            view->setLedColour(colour);
            const QImage image = view->grab().toImage();
            const auto at = [&](int row, int column) { return image.pixelColor(centre(row, column)); };
            QVERIFY(Near(at(0, 0), MatrixView::litColor(16, colour)));
            QVERIFY(Near(at(2, 2), MatrixView::litColor(1, colour)));
            QVERIFY(Near(at(5, 12), MatrixView::unlitColor(colour)));
            // The mark leaves the LED's own colour at its centre.
            QVERIFY(Near(at(1, 1), MatrixView::litColor(1, colour)));
            // The dimmest lit LED stands well clear of a dark one, the
            // brightest clear of the dimmest.
            QVERIFY(Distance(at(2, 2), at(5, 12)) > 100);
            QVERIFY(Distance(at(0, 0), at(2, 2)) > 60);
        }
        // The marked LED looks other than an unmarked one at the same level.
        const QImage image = view->grab().toImage();
        QVERIFY(image.copy(view->ledRect(1, 1)) != image.copy(view->ledRect(2, 2)));
    }

    void theKeyboardMovesTheCursorAndSpaceToggles()
    {
        makeView(2, 1);
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        QCOMPARE(view->cursorPixel(), QPoint(0, 0));
        QSignalSpy spy(view.get(), &MatrixView::pixelDrawn);

        QTest::keyClick(view.get(), Qt::Key_Left);  // at the edge: stays
        QTest::keyClick(view.get(), Qt::Key_Up);
        QCOMPARE(view->cursorPixel(), QPoint(0, 0));
        for (int i = 0; i < 9; ++i)  // into the second module
            QTest::keyClick(view.get(), Qt::Key_Right);
        QTest::keyClick(view.get(), Qt::Key_Down);
        QCOMPARE(view->cursorPixel(), QPoint(9, 1));
        QTest::keyClick(view.get(), Qt::Key_Space);
        QTest::keyClick(view.get(), Qt::Key_Space);
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(view.get(), Qt::Key_Down);
        QCOMPARE(view->cursorPixel(), QPoint(9, 7));
        QCOMPARE(DrawnBy(spy), (QList<Drawn>{{1, 9, true}, {1, 9, false}}));
    }
};

QTEST_MAIN(MatrixViewTest)
#include "matrix_view_test.moc"
