// The code for firmware, under tabs: the chain's registers as a table, then
// one tab for each output format of the core's list (output/output_format.h),
// in its tab order. Each tab has the format's text, a line on what it is,
// and «Копировать».
//
//   DisplayDocument::changed ─▶ every format writes the shown frame's registers
//                               ─▶ the visible tab's text (the hidden ones on showing)
//   Alt+1 … Alt+9 ─▶ that tab, from anywhere in the window
#pragma once

#include <QTabWidget>

#include <vector>

class DisplayDocument;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class RegisterTableModel;
namespace quorvel { struct OutputFormat; struct DisplayLayout; }

class OutputTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit OutputTabWidget(QWidget* parent = nullptr);

    void setDocument(DisplayDocument* document);

    // The code of the tab shown: the format's text, or for the register
    // table the digit registers in hex.
    QString currentCode();
    // Copies it, as «Копировать» does.
    void copyCurrent();

signals:
    // Something was copied: what, in words ("C, 2 × 8 байт").
    void copied(const QString& what);

protected:
    void changeEvent(QEvent* event) override;

private:
    static QString MatrixRegisterOrder(const quorvel::DisplayLayout& layout);
    void retranslate();
    void copy(const quorvel::OutputFormat& format, const QString& text);
    void refresh();
    void showCurrent();
    void showRegisterOrder();

    DisplayDocument* document_ = nullptr;
    QTableView* registerTable_;
    RegisterTableModel* registers_;
    QLabel* registerOrder_;
    struct Output {
        const quorvel::OutputFormat* format;
        QPlainTextEdit* text;
        QPushButton* copy;
        QLabel* about;
        QString latest;      // the text for the design as it is now
        bool stale = false;  // a whole-design text not yet written for it
    };
    std::vector<Output> outputs_;
};
