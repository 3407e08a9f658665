// «Найти тип модуля»: lights one register bit at a time on the real chips
// and asks where it lit, then names the matrix's module type and the end
// where the chain enters it. The steps are the workbench's finder
// (workbench/workbench.h, over matrix/module_finder_steps.h), their words
// the core's (matrix/module_finder_words.h); the dialog is their board and
// buttons.
//
//   step 1..4: the workbench's finder lights the probe on the chips
//              «Где загорелась точка? Щёлкните по ней.» ─▶ a click on the board
//              ─▶ DisplayDocument::finderPick
//              (a click where the probe cannot have lit, MissedClick, is
//              refused at once and said why; the step stays)
//   after the last click: FindModuleType ─┬─▶ «Тип модуля: fc16 (dr1cr0rr0)», the chain's end; «Применить»
//                                         └─▶ what to check, «Начать заново»
//
// «Ничего не загорелось» ends the steps with what to check instead. The
// board is the display as the window has it: its modules in their rows,
// each click lit on it.
//
// The finder opens with the dialog and closes with it, however it closes:
// the chips then show the design again. Accepted, the caller applies what
// was found (DisplayDocument::applyFinder) while the dialog is still there.
#pragma once

#include "DisplayDocument.h"
#include "display/led_colour.h"

#include <QDialog>

#include <optional>

class MatrixView;
class QDialogButtonBox;
class QLabel;
class QPushButton;

namespace quorvel {
class LivePreview;
}

class ModuleFinderDialog : public QDialog
{
    Q_OBJECT

public:
    // `document` and `preview` outlive the dialog. The finder probes the
    // document's display as it is: drivers, rows of modules, serpentine (a
    // digit display is taken as a matrix with a matrix's defaults). The first
    // probe goes to the chips at once; `preview` says whether they are there.
    ModuleFinderDialog(DisplayDocument& document, const quorvel::LivePreview& preview, QWidget* parent = nullptr);
    ~ModuleFinderDialog() override;

    // The board's LEDs in the design's colour.
    void setLedColour(quorvel::LedColour colour);

    // What the clicks found; none until they found it, and none again after
    // «Начать заново». The chain order is the layout's own when the display
    // has one module a row, where the clicks can't tell the ends apart.
    std::optional<quorvel::ModuleType> foundType() const;
    std::optional<quorvel::ChainOrder> foundChainOrder() const;

    // The probe on the chips now (0..3); the number of probes when done.
    int step() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showState();

    DisplayDocument& document_;
    const quorvel::LivePreview& preview_;

    QLabel* intro_;
    QLabel* connection_;
    QLabel* prompt_;
    MatrixView* board_;
    QLabel* outcome_;
    QPushButton* nothing_;
    QPushButton* restart_;
    QDialogButtonBox* buttons_;
};
