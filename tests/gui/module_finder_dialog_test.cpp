// «Найти тип модуля» on the offscreen platform, in front of chips that a
// stand-in link loads at once: the user clicks the board where the modules,
// wired as the test says, lit the probe. The finder is the document's
// workbench's; the chips get the design back when the dialog goes.
#include "DisplayDocument.h"
#include "MatrixView.h"
#include "ModuleFinderDialog.h"

#include "display_link.h"
#include "live_preview.h"
#include "matrix/matrix_grid.h"
#include "max7219/max7219_chain.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using quorvel::ChainOrder;
using quorvel::DisplayLayout;
using quorvel::ModuleType;

namespace {

// Opens at once and puts every load on a chain of simulated chips.
class ChipsLink final : public quorvel::DisplayLink
{
public:
    ChipsLink(const QString& device, int drivers)
        : DisplayLink(device, nullptr)
        , chips(drivers)
    {
    }
    void Open() override
    {
        Opening();
        Opened();
    }
    void Close() override { Closed(); }

    quorvel::Max7219Chain chips;

protected:
    void Transmit(const quorvel::Load& load) override
    {
        chips.Load(load);
        LoadDone();
    }
};

DisplayLayout RowOfTwo(ModuleType type, ChainOrder end)
{
    DisplayLayout layout = quorvel::AsMatrix({}, type);
    layout.drivers = 2;
    layout.chainOrder = end;
    return layout;
}

constexpr ModuleType kParola{true, true, false};

}  // namespace

class ModuleFinderDialogTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DisplayDocument> document;
    std::unique_ptr<quorvel::LivePreview> preview;
    ChipsLink* link = nullptr;
    std::unique_ptr<ModuleFinderDialog> dialog;
    // How the modules really hang: parola, the chain entering at the left.
    const DisplayLayout truth = RowOfTwo(kParola, ChainOrder::FirstDriverLeftmost);

    void open(bool everyChange)
    {
        // The window has them as fc16 entering at the right, showing "Hi".
        document = std::make_unique<DisplayDocument>();
        quorvel::DisplayDesign design;
        design.layout = RowOfTwo(quorvel::kFc16, ChainOrder::FirstDriverRightmost);
        design.frames[0].text = "Hi";
        document->setDesign(design);
        preview = std::make_unique<quorvel::LivePreview>(document->workbench(), [this](const QString& device) {
            auto made = std::make_unique<ChipsLink>(device, 2);
            link = made.get();
            return made;
        });
        // As the window wires them.
        QObject::connect(document.get(), &DisplayDocument::changed, preview.get(),
                         [this](const DisplayDocument::Change& change) {
                             if (change.Has(DisplayDocument::Change::Preview))
                                 preview->SendNext();
                         });
        preview->Connect(QStringLiteral("chips"));
        preview->SetSendEveryChange(everyChange);
        dialog = std::make_unique<ModuleFinderDialog>(*document, *preview);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

    // What the chips show of the design: the window's own picture.
    QString chipsShow(const DisplayLayout& layout) const
    {
        return QString::fromStdString(quorvel::DrawPicture(quorvel::ReadMatrix(link->chips.Chips(), layout)));
    }
    QString designShows() const { return QString::fromStdString(quorvel::DrawPicture(document->shown().lit)); }

    MatrixView* board() const { return dialog->findChild<MatrixView*>(QStringLiteral("FinderBoard")); }
    QPushButton* okButton() const
    {
        return dialog->findChild<QDialogButtonBox*>(QStringLiteral("FinderButtons"))->button(QDialogButtonBox::Ok);
    }
    QString outcome() const { return dialog->findChild<QLabel*>(QStringLiteral("FinderOutcome"))->text(); }

    // The one pixel the chips light now.
    quorvel::Pixel lit() const
    {
        const quorvel::Picture shown = quorvel::ReadMatrix(link->chips.Chips(), truth);
        std::vector<quorvel::Pixel> pixels;
        for (int row = 0; row < shown.height; ++row)
            for (int column = 0; column < shown.width; ++column)
                if (shown.Lit(row, column))
                    pixels.push_back({row, column});
        const QByteArray drawn = QByteArray::number(qsizetype(pixels.size())) + " pixels lit:\n" + quorvel::DrawPicture(shown).c_str();
        if (!QTest::qVerify(pixels.size() == 1, "pixels.size() == 1", drawn.constData(), __FILE__, __LINE__))
            return {-1, -1};
        return pixels.front();
    }

    void click(quorvel::Pixel pixel)
    {
        if (pixel.row < 0)
            return;
        QTest::mouseClick(board(), Qt::LeftButton, {}, board()->ledRect(pixel.row, pixel.column).center());
    }

private slots:
    void cleanup()
    {
        dialog.reset();
        preview.reset();
        document.reset();
    }

    void FindsTheTypeWhereTheProbesLit_data()
    {
        QTest::addColumn<bool>("everyChange");
        QTest::newRow("sending every change") << true;
        QTest::newRow("sending on demand") << false;
    }

    void FindsTheTypeWhereTheProbesLit()
    {
        QFETCH(bool, everyChange);
        open(everyChange);
        QVERIFY(!okButton()->isEnabled());
        for (int probe = 0; probe < 4; ++probe) {
            QCOMPARE(dialog->step(), probe);
            click(lit());
        }
        QCOMPARE(dialog->foundType(), std::optional<ModuleType>(kParola));
        QCOMPARE(dialog->foundChainOrder(), std::optional<ChainOrder>(ChainOrder::FirstDriverLeftmost));
        QVERIFY2(outcome().contains(QStringLiteral("parola (dr1cr1rr0)")), qPrintable(outcome()));
        // The libraries' settings for it: only ESPHome mirrors a module and chains it from the left.
        QVERIFY2(outcome().contains(QStringLiteral("ESPHome max7219digit: ")), qPrintable(outcome()));
        QVERIFY2(!outcome().contains(QStringLiteral("MD_MAX72XX::")), qPrintable(outcome()));
        QVERIFY(okButton()->isEnabled());
        QTest::mouseClick(okButton(), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));

        // Applied as one step, as the window does it; the chips show the
        // design again, wired as found.
        const int steps = document->historySize();
        document->applyFinder();
        QCOMPARE(document->historySize(), steps + 1);
        QCOMPARE(document->undoText(), QStringLiteral("тип модуля parola"));
        QCOMPARE(*document->design().layout.matrix, kParola);
        QCOMPARE(document->design().layout.chainOrder, ChainOrder::FirstDriverLeftmost);
        QVERIFY(!document->finder());
        QCOMPARE(chipsShow(truth), designShows());
        QVERIFY(designShows().contains(QLatin1Char('#')));
        dialog.reset();
        QCOMPARE(document->historySize(), steps + 1);
    }

    // Cancelled, the design stays as it was, and the chips show it again.
    void ClosingGivesTheChipsBack_data()
    {
        QTest::addColumn<bool>("everyChange");
        QTest::newRow("sending every change") << true;
        QTest::newRow("sending on demand") << false;
    }

    void ClosingGivesTheChipsBack()
    {
        QFETCH(bool, everyChange);
        open(everyChange);
        const DisplayLayout asItIs = document->design().layout;
        click(lit());
        QVERIFY(document->finder());
        dialog->reject();
        dialog.reset();
        QVERIFY(!document->finder());
        QCOMPARE(document->historySize(), 0);
        QCOMPARE(document->design().layout, asItIs);
        QCOMPARE(chipsShow(asItIs), designShows());
    }

    // A double click is one answer; a wrong pair is told, and a new start
    // shows the first probe again.
    void StartsAgainAfterAProblem()
    {
        open(true);
        const quorvel::Pixel first = lit();
        // A double click: a click, then the double-click event of its second press.
        click(first);
        QTest::mouseDClick(board(), Qt::LeftButton, {}, board()->ledRect(first.row, first.column).center());
        QTest::mouseRelease(board(), Qt::LeftButton, {}, board()->ledRect(first.row, first.column).center());
        QCOMPARE(dialog->step(), 1);
        // The corner diagonal to the first: no type lights those two, and
        // the click is refused at once, the step kept.
        click({7, 0});
        QCOMPARE(dialog->step(), 1);
        QVERIFY2(outcome().contains(QStringLiteral("соседнем с первой углу")), qPrintable(outcome()));
        const quorvel::Pixel second = lit();
        click(second);
        QCOMPARE(dialog->step(), 2);
        QVERIFY(outcome().isEmpty());
        // Driver 1 answered on driver 0's module: where the chain can't put it.
        click(first);
        click(second);
        QVERIFY(!dialog->foundType());
        QVERIFY(!okButton()->isEnabled());
        QVERIFY(!outcome().isEmpty());
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("FinderRestartButton")), Qt::LeftButton);
        QCOMPARE(dialog->step(), 0);
        QCOMPARE(lit(), first);
        QVERIFY(outcome().isEmpty());
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("FinderNothingLitButton")), Qt::LeftButton);
        QVERIFY(!outcome().isEmpty());
        click(lit());  // too late: the steps are over
        QCOMPARE(dialog->step(), 0);
        QVERIFY(!okButton()->isEnabled());
    }

    // Clicks far from any corner are refused at once, whatever step.
    void RefusesAClickWhereNoProbeCanLight_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("told");
        QTest::newRow("driver 0's first inside a module") << 0 << 3 << 3 << QStringLiteral("в углу модуля");
        QTest::newRow("driver 0's second on the other module") << 1 << 0 << 8 << QStringLiteral("на том же модуле");
        QTest::newRow("driver 1's first on an edge") << 2 << 0 << 12 << QStringLiteral("в углу модуля");
    }

    void RefusesAClickWhereNoProbeCanLight()
    {
        QFETCH(int, step);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, told);
        open(true);
        while (dialog->step() < step)
            click(lit());
        const quorvel::Pixel shown = lit();
        click({row, column});
        QCOMPARE(dialog->step(), step);
        QVERIFY2(outcome().contains(told), qPrintable(outcome()));
        QCOMPARE(lit(), shown);  // the same probe stays on the chips
        QVERIFY(!board()->picture().Lit(row, column));
        click(shown);
        QCOMPARE(dialog->step(), step + 1);
    }

    // The board neither moves nor changes size as the steps go and the
    // lines around it change, and no square stands on an LED unless the
    // keyboard put it there: a square by itself reads as a hint.
    void TheBoardStaysPutAndShowsNoSquareOfItsOwn()
    {
        open(true);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QVERIFY(board()->hasFocus());
        QCOMPARE(board()->cursorPixel(), QPoint(-1, -1));
        const QRect place = board()->geometry();
        click({3, 3});  // refused, and said why
        QVERIFY(!outcome().isEmpty());
        QCOMPARE(board()->geometry(), place);
        for (int probe = 0; probe < 4; ++probe) {
            click(lit());
            QCOMPARE(board()->cursorPixel(), QPoint(-1, -1));
            QCOMPARE(board()->geometry(), place);
        }
        QVERIFY(dialog->foundType());
        QCOMPARE(board()->geometry(), place);

        // The keyboard's square: placed by the first arrow, moved by the next.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("FinderRestartButton")), Qt::LeftButton);
        board()->setFocus();
        QCOMPARE(board()->cursorPixel(), QPoint(-1, -1));
        QTest::keyClick(board(), Qt::Key_Space);
        QCOMPARE(dialog->step(), 0);
        QCOMPARE(board()->cursorPixel(), QPoint(0, 0));
        QTest::keyClick(board(), Qt::Key_Right);
        QCOMPARE(board()->cursorPixel(), QPoint(1, 0));
        QCOMPARE(board()->geometry(), place);
    }
};

QTEST_MAIN(ModuleFinderDialogTest)
#include "module_finder_dialog_test.moc"
