// «Выбранный разряд»: the digit picked on the display view, described —
// where it lives on the chain, its byte in DEC, HEX and BIN, the character
// it shows, what Code B would show, and whether the driver decodes it — in
// the core's words (workbench/selected_digit.h), as the web page shows it.
//
//   DisplayView::positionSelected ─▶ showPosition ───────────┐
//   DisplayDocument::changed, the frame shown or the layout ─┴▶ the description
//   «Code B для этого разряда» ─▶ DisplayDocument::setDecodeAt
#pragma once

#include <QGroupBox>

#include <memory>

namespace Ui { class SelectedDigitPanel; }
class DisplayDocument;

class SelectedDigitPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit SelectedDigitPanel(QWidget* parent = nullptr);
    ~SelectedDigitPanel() override;

    void setDocument(DisplayDocument* document);
    // The position described, from 0 at the left; -1 for none.
    void showPosition(int position);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    std::unique_ptr<Ui::SelectedDigitPanel> ui;
    DisplayDocument* document_ = nullptr;
    int position_ = -1;
};
