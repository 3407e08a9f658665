// The code for firmware, under tabs: the chain's registers as a table, then
// one tab for each output format of the core's list (output/output_format.h),
// in its tab order. Each tab has the format's text, a line on what it is,
// and «Копировать».
//
//   DisplayDocument::changed ─▶ the tabs it makes stale (OutputStale, workbench/output_policy.h)
//                               ─▶ kOutputSettleMilliseconds after the last of a burst
//                               ─▶ the shown tab's format writes its text (or the register table)
//   a tab shown, «Копировать», copyCurrent ─▶ that tab's text made now if stale
//   Alt+1 … Alt+9 ─▶ that tab, from anywhere in the window
//
// A burst of edits makes the shown tab once, and a hidden tab costs nothing
// until it is shown: a whole-design format (the sketch) runs every frame.
// For a design of many frames (WritesAside) that text is written off the
// window's thread, the newest design winning, so typing never waits for
// it; the tab shows the text it had until the new one is ready.
#pragma once

#include "DisplayDocument.h"

#include <QTabWidget>

#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;
template <typename T> class QFutureWatcher;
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
    // Makes the shown tab's text now, rather than when the edits settle.
    void flush();

signals:
    // Something was copied: what, in words ("C, 2 × 8 байт").
    void copied(const QString& what);
    // A tab's text (or the register table) was made afresh.
    void tabMade(int tab);

protected:
    void changeEvent(QEvent* event) override;

private:
    static QString MatrixRegisterOrder(const quorvel::DisplayLayout& layout);
    // A format's tab in the interface language: the core's English title
    // but for words (Sketch), which have one of their own here.
    static QString TabTitle(const quorvel::OutputFormat& format);
    void retranslate();
    struct Output;
    void copy(const quorvel::OutputFormat& format, const QString& text);
    void documentChanged(const DisplayDocument::Change& change);
    void showCurrent();
    void showRegisterOrder();
    // The output's text for the design as it is now, written if stale.
    const QString& textOf(Output& output);
    // A whole design's text of many frames, written off the window's thread.
    bool writesAside(const Output& output) const;
    void writeAside(std::size_t output);
    void writtenAside();
    void showText(Output& output);

    DisplayDocument* document_ = nullptr;
    QTableView* registerTable_;
    RegisterTableModel* registers_;
    QLabel* registerOrder_;
    bool registersStale_ = true;  // the table not yet filled for the design as it is now
    QTimer* settle_;              // the edits' burst over: the shown tab is made
    struct Output {
        const quorvel::OutputFormat* format;
        QPlainTextEdit* text;
        QPushButton* copy;
        QLabel* about;
        QString latest;     // the text, once written for the design as it is now
        bool stale = true;  // latest not yet written for it
        bool shown = false; // the text edit holds latest
        quint64 version = 0;  // the changes that made it stale, counted
    };
    std::vector<Output> outputs_;
    QFutureWatcher<QString>* aside_;
    std::size_t asideOutput_ = 0;  // what it writes, for which version
    quint64 asideVersion_ = 0;
};
