// «Рисунок кадра»: the tools for a matrix frame's picture — clear, invert,
// shift a pixel each way, flip — and the scrolling text, which makes the
// current frame's text cross the display as a ticker, one frame however
// many steps, its text still editable.
//
//   a button or its menu item ─▶ DisplayDocument::applyTool / setScrolling (one undoable step)
//   DisplayDocument::changed ─▶ which tools there is anything to do with; whether the frame scrolls
#pragma once

#include "design/design_rules.h"

#include <QGroupBox>
#include <QList>

class DisplayDocument;
class QAction;
class QLabel;

class MatrixToolsPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit MatrixToolsPanel(QWidget* parent = nullptr);

    void setDocument(DisplayDocument* document);
    // The tools as actions, in the order of the buttons, for a menu.
    QList<QAction*> toolActions() const { return actions_; }
    QAction* scrollAction() const { return scroll_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void refresh();

    DisplayDocument* document_ = nullptr;
    QList<QAction*> actions_;  // by quorvel::PictureTool
    QAction* scroll_ = nullptr;
    QLabel* about_ = nullptr;
};
