// The display window as a matrix display, driven with real mouse and key
// events: the kind and the module type chosen in the layout, text and
// pixels drawn, the picture's tools, scrolling text, the outputs, undo and
// the English interface.
#include "GuiFixture.h"

#include "DisplayDocument.h"
#include "DisplayWindow.h"
#include "InterfaceLanguage.h"
#include "MatrixView.h"
#include "ModuleTypeBox.h"
#include "OutputTabWidget.h"
#include "matrix/matrix_grid.h"
#include "output/output_format.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStatusBar>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

using quorvel::DisplayDesign;

class MatrixWindowTest : public GuiFixture
{
    Q_OBJECT

    std::unique_ptr<DisplayWindow> window;

    template <typename T = QWidget>
    T* find(const char* name) const
    {
        return childNamed<T>(window.get(), name);
    }

    MatrixView* matrix() const { return find<MatrixView>("Matrix"); }
    QLineEdit* textLine() const { return find<QLineEdit>("TextEdit"); }

    void type(const QString& text)
    {
        textLine()->setFocus();
        typeText(textLine(), text);
    }

    // A design of `drivers` FC-16 modules in `rows` rows, with a text.
    static DisplayDesign Matrix(int drivers, int rows = 1, const char* text = "")
    {
        DisplayDesign design;
        design.layout = quorvel::AsMatrix(design.layout, quorvel::kFc16);
        design.layout.drivers = drivers;
        design.layout.rows = rows;
        design.frames[0].text = text;
        return design;
    }

    // The view shows what the simulated chips show, and every output is the
    // core's for the design.
    void verifyShowsTheDesign()
    {
        const DisplayDesign design = window->design();
        const quorvel::ShownFrame shown =
            quorvel::ShowFrame(design, design.frames[static_cast<std::size_t>(window->currentFrame())]);
        QCOMPARE(matrix()->picture(), shown.lit);
        QCOMPARE(matrix()->columns(), quorvel::MatrixWidth(design.layout));
        QCOMPARE(matrix()->rows(), quorvel::MatrixHeight(design.layout));
        auto* tabs = find<OutputTabWidget>("OutputTabs");
        for (const auto& [format, name] : {std::pair{"hex", "OutputHex"}, {"c", "OutputC"}, {"spi", "OutputSpi"},
                                           {"arduino", "OutputArduino"}, {"pbm", "OutputPbm"}}) {
            auto* text = find<QPlainTextEdit>(name);
            tabs->setCurrentWidget(text->parentWidget());
            tabs->flush();  // the edits just made, not left for the event loop
            QCOMPARE(text->toPlainText(),
                     QString::fromStdString(quorvel::FindOutputFormat(format)->write(shown.image, design.layout)));
        }
    }

    // Clicks the LED at a display pixel.
    void clickPixel(int row, int column, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(matrix(), button, Qt::NoModifier, matrix()->ledRect(row, column).center());
    }

private slots:
    void init()
    {
        enterFreshDirectory();
        window = std::make_unique<DisplayWindow>();
        window->resize(1200, 760);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup()
    {
        if (window)
            window->setDesign({});
        window.reset();
        quorvel::SetInterfaceLanguage(quorvel::InterfaceLanguage::Russian);
        leaveFreshDirectory();
    }

    void choosingAMatrixShowsItsViewAndSettingsOnly()
    {
        auto* kind = find<QComboBox>("KindCombo");
        QVERIFY(find<QScrollArea>("DisplayScroll")->isVisible());
        QVERIFY(!find<QScrollArea>("MatrixScroll")->isVisible());
        QVERIFY(!find<ModuleTypeBox>("ModuleTypeCombo")->isVisible());
        QVERIFY(!find<QMenu>("PictureMenu")->menuAction()->isVisible());
        kind->setCurrentIndex(kind->findData(QStringLiteral("matrix")));

        const quorvel::DisplayLayout& layout = window->design().layout;
        QVERIFY(layout.IsMatrix());
        QCOMPARE(*layout.matrix, quorvel::kFc16);
        QCOMPARE(layout.chainOrder, quorvel::ChainOrder::FirstDriverRightmost);  // FC-16 boards take DIN on the right
        QVERIFY(find<QScrollArea>("MatrixScroll")->isVisible());
        QVERIFY(!find<QScrollArea>("DisplayScroll")->isVisible());
        QVERIFY(find<QWidget>("PictureBox")->isVisible());
        QVERIFY(!find<QWidget>("DigitBox")->isVisible());
        QVERIFY(find<ModuleTypeBox>("ModuleTypeCombo")->isVisible());
        QVERIFY(find<QSpinBox>("RowsSpin")->isVisible());
        for (const char* digitsOnly : {"DigitsSpin", "DigitOrderCombo", "WiringCombo", "CommonAnodeCheck", "DecodeCombo"})
            QVERIFY2(!find<QWidget>(digitsOnly)->isVisible(), digitsOnly);
        // The picture's format is there for a matrix only.
        auto* tabs = find<QTabWidget>("OutputTabs");
        QVERIFY(tabs->isTabVisible(tabs->indexOf(find<QPlainTextEdit>("OutputPbm")->parentWidget())));
        verifyShowsTheDesign();

        // Another type, from its picture; then back to digits, in one undo each.
        auto* types = find<ModuleTypeBox>("ModuleTypeCombo");
        types->setCurrentIndex(types->findData(QStringLiteral("generic")));
        QCOMPARE(*window->design().layout.matrix, *quorvel::ModuleTypeNamed("generic"));
        QVERIFY(find<QLabel>("RegisterOrderLabel")->text().contains(QStringLiteral("generic")));
        kind->setCurrentIndex(kind->findData(QStringLiteral("digits")));
        QVERIFY(!window->design().layout.IsMatrix());
        QVERIFY(!tabs->isTabVisible(tabs->indexOf(find<QPlainTextEdit>("OutputPbm")->parentWidget())));
        window->document().undo();
        window->document().undo();
        QCOMPARE(*window->design().layout.matrix, quorvel::kFc16);
        QVERIFY(find<QScrollArea>("MatrixScroll")->isVisible());
    }

    void typingAndDrawingShowWhatTheChipsShow()
    {
        window->setDesign(Matrix(4, 1));
        type(QStringLiteral("Hi"));
        QCOMPARE(window->design().frames[0].text, std::string("Hi"));
        verifyShowsTheDesign();

        // A click lights a dark LED over the text; a second one takes it back to the text's.
        clickPixel(7, 20);
        QCOMPARE(window->design().frames[0].customPixels, (quorvel::DrawnPixels{{{7, 20}, true}}));
        QVERIFY(matrix()->picture().Lit(7, 20));
        verifyShowsTheDesign();
        clickPixel(7, 20);
        QVERIFY(window->design().frames[0].customPixels.Empty());
        // The right button darkens a pixel of the text.
        const quorvel::Picture text = window->shown().textPicture;
        int litRow = 0;
        while (!text.Lit(litRow, 0))
            ++litRow;
        clickPixel(litRow, 0, Qt::RightButton);
        QVERIFY(!matrix()->picture().Lit(litRow, 0));
        // A drag across the empty right module draws a line in one stroke.
        QTest::mousePress(matrix(), Qt::LeftButton, Qt::NoModifier, matrix()->ledRect(3, 24).center());
        for (int column = 25; column < 32; ++column) {
            QMouseEvent move(QEvent::MouseMove, matrix()->ledRect(3, column).center(), matrix()->mapToGlobal(matrix()->ledRect(3, column).center()),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(matrix(), &move);
        }
        QTest::mouseRelease(matrix(), Qt::LeftButton, Qt::NoModifier, matrix()->ledRect(3, 31).center());
        for (int column = 24; column < 32; ++column)
            QVERIFY(matrix()->picture().Lit(3, column));
        verifyShowsTheDesign();
        // The text, each click, and the line: one step each.
        const int steps = window->document().historySize();
        QCOMPARE(steps, 5);
        QCOMPARE(window->document().undoText(), QStringLiteral("точка 3:24"));
        window->document().undo();
        for (int column = 24; column < 32; ++column)
            QVERIFY(!matrix()->picture().Lit(3, column));
        window->document().redo();
        find<QPushButton>("ClearCustomButton")->click();
        QVERIFY(window->design().frames[0].customPixels.Empty());
        QCOMPARE(window->design().frames[0].text, std::string("Hi"));
    }

    void toolsAndScrollingMakeFrames()
    {
        window->setDesign(Matrix(1, 1, "Hello"));
        QVERIFY(find<QLabel>("ProblemLabel")->text().contains(QStringLiteral("Бегущая строка")));
        auto* scroll = find<QAction>("ScrollTextAction");
        QVERIFY(scroll->isEnabled());
        QVERIFY(!scroll->isChecked());
        scroll->trigger();
        // One frame that scrolls, listed as such, its text still editable.
        QCOMPARE(window->design().frames.size(), std::size_t{1});
        QVERIFY(window->design().frames[0].scrolling);
        QVERIFY(scroll->isChecked());
        QCOMPARE(find<QAction>("UndoAction")->text(), QStringLiteral("&Отменить: бегущая строка"));
        auto* list = find<QListView>("FrameList");
        QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("1.  Бегущая строка: Hello"));
        QVERIFY(!find<QLabel>("ProblemLabel")->isVisible() || find<QLabel>("ProblemLabel")->text().isEmpty());
        auto* text = find<QLineEdit>("TextEdit");
        text->setFocus();
        text->selectAll();
        typeText(text, QStringLiteral("Привет, мир!"));
        QCOMPARE(window->design().frames[0].text, std::string("Привет, мир!"));
        QVERIFY(window->design().frames[0].scrolling);
        QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("1.  Бегущая строка: Привет, мир!"));
        // While edited, the display shows the text's start at its left edge.
        QVERIFY(std::any_of(matrix()->picture().levels.begin(), matrix()->picture().levels.end(),
                            [](std::uint8_t level) { return level != 0; }));
        QVERIFY(!quorvel::ShowFrame(window->design(), window->design().frames[0]).problem);
        verifyShowsTheDesign();

        // A frame alone plays when it scrolls: its steps, each 50 ms.
        auto* play = find<QAction>("PlayAction");
        QVERIFY(play->isEnabled());
        play->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(window->document().session().CurrentStep().value_or(0) >= 3, 3000);
        QCOMPARE(window->currentFrame(), 0);
        play->trigger();
        QCOMPARE(window->document().session().CurrentStep(), std::nullopt);

        // Unchecked, the text stands still again, cut.
        scroll->trigger();
        QVERIFY(!window->design().frames[0].scrolling);
        QVERIFY(!scroll->isChecked());
        window->document().undo();
        QVERIFY(scroll->isChecked());

        // A design plays at most 10,000 frames, a scrolling text's steps
        // counted: a scroll that would play more is not made, and the status
        // line says so.
        DisplayDesign full = Matrix(1, 1, "Hello");
        full.frames.resize(quorvel::kMaxFrames - 1);
        window->setDesign(full);
        scroll->trigger();
        QVERIFY(!window->design().frames[0].scrolling);
        QVERIFY(!scroll->isChecked());
        QVERIFY2(window->statusBar()->currentMessage().startsWith(QStringLiteral("Не сделано: проект показывал бы")),
                 qPrintable(window->statusBar()->currentMessage()));

        // Shift right: the picture moves a column, its text becomes pixels.
        window->setDesign(Matrix(2, 1, "Hi"));
        const quorvel::Picture before = matrix()->picture();
        find<QAction>("ShiftRightAction")->trigger();
        QCOMPARE(window->design().frames[0].text, std::string());
        for (int row = 0; row < 8; ++row)
            for (int column = 1; column < 16; ++column)
                QCOMPARE(matrix()->picture().Lit(row, column), before.Lit(row, column - 1));
        // The menu holds the same tools, named in words.
        auto* menu = find<QMenu>("PictureMenu");
        QVERIFY(menu->menuAction()->isVisible());
        QVERIFY(menu->actions().contains(find<QAction>("InvertPictureAction")));
        verifyShowsTheDesign();
    }

    void twoRowsOfModulesAreCaptionedByDriver()
    {
        DisplayDesign design = Matrix(4, 2, "ok");
        design.layout.serpentine = true;
        window->setDesign(design);
        QCOMPARE(matrix()->moduleRows(), 2);
        QCOMPARE(matrix()->modulesPerRow(), 2);
        // Row by row from the top, each from the left: the chain enters at the
        // right and snakes back.
        QCOMPARE(matrix()->moduleCaptions(), (QStringList{QStringLiteral("драйвер 1"), QStringLiteral("драйвер 0"),
                                                           QStringLiteral("драйвер 2"), QStringLiteral("драйвер 3")}));
        QVERIFY(find<QCheckBox>("SerpentineCheck")->isChecked());
        verifyShowsTheDesign();
    }

    void speaksEnglish()
    {
        window->setDesign(Matrix(4, 1, "Hi"));
        quorvel::SetInterfaceLanguage(quorvel::InterfaceLanguage::English);
        QApplication::processEvents();
        auto* kind = find<QComboBox>("KindCombo");
        QCOMPARE(kind->itemText(kind->findData(QStringLiteral("matrix"))), QStringLiteral("8×8 matrix"));
        QCOMPARE(find<QMenu>("PictureMenu")->title(), QStringLiteral("&Picture"));
        QCOMPARE(matrix()->moduleCaptions().front(), QStringLiteral("driver 3"));
        QVERIFY(find<QAction>("ScrollTextAction")->text().contains(QStringLiteral("Scrolling text")));
    }
};

QTEST_MAIN(MatrixWindowTest)
#include "matrix_window_test.moc"
