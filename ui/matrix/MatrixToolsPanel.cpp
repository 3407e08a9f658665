/*
 * Builds the rows of tool buttons and the scrolling switch, and passes their clicks to the display
 * document. State comes back the other way: the document's change signal leads to refresh(), which
 * sets what is enabled and checked from the document itself. The actions hold the texts and the
 * state, and the buttons mirror them, so a menu using the same actions stays in step. The
 * constructor creates the widgets without words and retranslate() fills them in, then and after a
 * language change.
 */
#include "MatrixToolsPanel.h"

#include "DisplayDocument.h"
#include "ErrorDisplay.h"
#include "InterfaceLanguage.h"
#include "workbench/control_words.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

using quorvel::PictureTool;

namespace {

// The tools in the order of their buttons, each with the symbol it shows,
// its object name, and whether its first letter is its access key in a
// menu. Their words are the core's (workbench/control_words.h).
struct Tool {
    PictureTool tool;
    const char* symbol;
    const char* objectName;
    bool keyed;
};
// The place in this table is also the index into actions_: the constructor appends in this order,
// and retranslate() and refresh() look up kTools[i] for actions_[i].
constexpr Tool kTools[] = {
    {PictureTool::Clear, "", "ClearPictureAction", true},
    {PictureTool::Invert, "", "InvertPictureAction", true},
    {PictureTool::ShiftLeft, "←", "ShiftLeftAction", false},
    {PictureTool::ShiftRight, "→", "ShiftRightAction", false},
    {PictureTool::ShiftUp, "↑", "ShiftUpAction", false},
    {PictureTool::ShiftDown, "↓", "ShiftDownAction", false},
    {PictureTool::FlipHorizontal, "⇆", "FlipHorizontalAction", false},
    {PictureTool::FlipVertical, "⇅", "FlipVerticalAction", false},
};

}  // namespace

MatrixToolsPanel::MatrixToolsPanel(QWidget* parent)
    : QGroupBox(parent)
{
    setObjectName(QStringLiteral("PictureBox"));
    auto* grid = new QGridLayout(this);
    int column = 0;
    for (const Tool& tool : kTools) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(tool.objectName));
        actions_ << action;
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        // "ClearPictureAction" gives its button the name "ClearPictureButton".
        button->setObjectName(QString::fromLatin1(tool.objectName).replace(QStringLiteral("Action"), QStringLiteral("Button")));
        grid->addWidget(button, 0, column++);
        // The tool is copied into the handler, but document_ is read at the click, so a click
        // before setDocument() does nothing.
        connect(action, &QAction::triggered, this, quorvel::Guarded([this, which = tool.tool] {
                    if (document_)
                        document_->applyTool(which);
                }));
    }
    // After the eight tools column is 8: the empty ninth column takes the spare width and keeps
    // the buttons packed to the left.
    grid->setColumnStretch(column, 1);
    scroll_ = new QAction(this);
    scroll_->setObjectName(QStringLiteral("ScrollTextAction"));
    // The handler listens to triggered, which setChecked() does not emit, so setting the check
    // from the document cannot call setScrolling() again.
    scroll_->setCheckable(true);
    auto* scrollButton = new QToolButton(this);
    scrollButton->setObjectName(QStringLiteral("ScrollTextButton"));
    scrollButton->setDefaultAction(scroll_);
    grid->addWidget(scrollButton, 1, 0, 1, column);
    // Checked while the current frame scrolls; unchecked, its text stands still.
    connect(scroll_, &QAction::triggered, this, quorvel::Guarded<bool>([this](bool checked) {
                if (!document_)
                    return;
                document_->setScrolling(checked);
                // A scroll refused leaves the frame, and so the check, as it was.
                scroll_->setChecked(document_->frame().scrolling);
            }));
    about_ = new QLabel(this);
    about_->setWordWrap(true);
    grid->addWidget(about_, 2, 0, 1, column + 1);
    // Comes last, as it writes to the tool actions, scroll_ and about_ without checking that they
    // exist.
    retranslate();
}

void MatrixToolsPanel::setDocument(DisplayDocument* document)
{
    document_ = document;
    // What it shows: whether the frame shown has anything to draw with, and scrolls.
    connect(document_, &DisplayDocument::changed, this, [this](const DisplayDocument::Change& change) {
        if (change.Has(DisplayDocument::Change::Current) || change.Has(DisplayDocument::Change::Layout))
            refresh();
    });
    refresh();
}

void MatrixToolsPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QGroupBox::changeEvent(event);
}

void MatrixToolsPanel::retranslate()
{
    setTitle(tr("Рисунок кадра"));
    // A menu names each tool in words; its button shows the symbol.
    for (int i = 0; i < actions_.size(); ++i) {
        QAction* action = actions_[i];
        const QString words =
            QString::fromStdString(quorvel::PictureToolLabel(kTools[i].tool, quorvel::CurrentCoreLanguage()));
        // The ampersand marks the access key in a menu; a tooltip would show it as a character, so
        // it gets the bare words.
        action->setText(kTools[i].keyed ? QLatin1Char('&') + words : words);
        action->setToolTip(words);
        // With no symbol the icon text stays unset, and Qt shows the action's text on the button
        // instead.
        if (*kTools[i].symbol)
            action->setIconText(QString::fromUtf8(kTools[i].symbol));
    }
    scroll_->setText(tr("&Бегущая строка"));
    scroll_->setToolTip(tr("Текст кадра бежит по индикатору справа налево, по столбцу за шаг; кадр остаётся "
                           "одним, и его текст можно править"));
    about_->setText(tr("Щелчок зажигает или гасит точку, протяжка рисует линию, правая кнопка стирает."));
}

void MatrixToolsPanel::refresh()
{
    if (!document_)
        return;
    const quorvel::ShownFrame& shown = document_->shown();
    const bool anything = std::any_of(shown.picture.levels.begin(), shown.picture.levels.end(),
                                      [](std::uint8_t level) { return level != 0; });
    for (int i = 0; i < actions_.size(); ++i)
        actions_[i]->setEnabled(anything || kTools[i].tool == PictureTool::Invert);
    scroll_->setChecked(document_->frame().scrolling);
}
