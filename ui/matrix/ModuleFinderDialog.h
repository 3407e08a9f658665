// «Найти тип модуля»: lights one register bit at a time on the real chips
// and asks where it lit, then names the matrix's module type and the end
// where the chain enters it. The steps and their words are the core's
// (matrix/module_finder_steps.h, matrix/module_finder_words.h); the dialog
// is their board and buttons.
//
//   step 1..4: ProbeImage ─▶ LivePreview::SetImage ─▶ the chips
//              «Где загорелась точка? Щёлкните по ней.» ─▶ a click on the board
//              (a click where the probe cannot have lit, MissedClick, is
//              refused at once and said why; the step stays)
//   after the last click: FindModuleType ─┬─▶ «Тип модуля: fc16 (dr1cr0rr0)», the chain's end; «Применить»
//                                         └─▶ what to check, «Начать заново»
//
// «Ничего не загорелось» ends the steps with what to check instead. The
// board is the display as the window has it: its modules in their rows,
// each click lit on it.
//
// The dialog leaves the last probe on the chips. When it closes, however
// it closes, the caller puts the design back: LivePreview::SetImage with
// the design's image (and the result applied, when accepted), and
// LivePreview::SendAll() if the preview doesn't send every change: the
// dialog sends its probes itself then.
#pragma once

#include "display/display_layout.h"
#include "display/led_colour.h"
#include "matrix/module_finder_steps.h"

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
    // `preview` outlives the dialog. `layout` is the display's as the window
    // has it, its drivers settled: drivers, rows of modules, serpentine (a
    // digit display's is taken as a matrix with a matrix's defaults). The
    // first probe goes to the chips at once.
    ModuleFinderDialog(quorvel::LivePreview& preview, const quorvel::DisplayLayout& layout, QWidget* parent = nullptr);
    ~ModuleFinderDialog() override;

    // The board's LEDs in the design's colour.
    void setLedColour(quorvel::LedColour colour);

    // What the clicks found; none until they found it, and none again after
    // «Начать заново». The chain order is the layout's own when the display
    // has one module a row, where the clicks can't tell the ends apart.
    std::optional<quorvel::ModuleType> foundType() const;
    std::optional<quorvel::ChainOrder> foundChainOrder() const;
    // What was found put into the design's layout: the type, and the end
    // when the clicks settled it.
    void putFoundInto(quorvel::DisplayLayout& layout) const { steps_.PutFoundInto(layout); }

    // The probe on the chips now (0..3); the number of probes when done.
    int step() const { return static_cast<int>(steps_.Clicks().size()); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void restart();
    void pick(int row, int column);
    void nothingLit();
    void sendProbe();
    void showState();

    quorvel::LivePreview& preview_;
    quorvel::ModuleFinderSteps steps_;

    QLabel* intro_;
    QLabel* connection_;
    QLabel* prompt_;
    MatrixView* board_;
    QLabel* outcome_;
    QPushButton* nothing_;
    QPushButton* restart_;
    QDialogButtonBox* buttons_;
};
