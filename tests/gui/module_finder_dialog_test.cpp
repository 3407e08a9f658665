// «Найти тип модуля» on the offscreen platform, in front of chips that a
// stand-in link loads at once: the user clicks the board where the modules,
// wired as the test says, lit the probe.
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

    std::unique_ptr<quorvel::LivePreview> preview;
    ChipsLink* link = nullptr;
    std::unique_ptr<ModuleFinderDialog> dialog;
    // How the modules really hang: parola, the chain entering at the left.
    const DisplayLayout truth = RowOfTwo(kParola, ChainOrder::FirstDriverLeftmost);

    void open(bool everyChange)
    {
        preview = std::make_unique<quorvel::LivePreview>([this](const QString& device) {
            auto made = std::make_unique<ChipsLink>(device, 2);
            link = made.get();
            return made;
        });
        preview->Connect(QStringLiteral("chips"));
        preview->SetSendEveryChange(everyChange);
        // The window has them as fc16 entering at the right.
        dialog = std::make_unique<ModuleFinderDialog>(*preview, RowOfTwo(quorvel::kFc16, ChainOrder::FirstDriverRightmost));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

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
        click({7, 0});  // the corner diagonal to the first: no type lights those two
        click(lit());
        click(lit());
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
};

QTEST_MAIN(ModuleFinderDialogTest)
#include "module_finder_dialog_test.moc"
