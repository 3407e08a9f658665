#include "DisplayWindow.h"
#include "ui_DisplayWindow.h"

#include "ConnectionPanel.h"
#include "DesignFileActions.h"
#include "DisplayDocument.h"
#include "DisplayView.h"
#include "ErrorDisplay.h"
#include "FrameTextEdit.h"
#include "FramesPanel.h"
#include "HelpLookup.h"
#include "InterfaceLanguage.h"
#include "LayoutPanel.h"
#include "MatrixToolsPanel.h"
#include "MatrixView.h"
#include "ModuleFinderDialog.h"
#include "OutputTabWidget.h"
#include "ProblemLine.h"
#include "SelectedDigitPanel.h"
#include "ShownFrameViews.h"
#include "WindowFont.h"
#include "live_preview.h"
#include "output/output_format.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>

using quorvel::DisplayDesign;
using quorvel::DisplayLayout;
using quorvel::Frame;

namespace {

// How long the status line tells what was just done.
constexpr int kToldMilliseconds = 4000;

// The window's name in titles and message boxes.
QString WindowName()
{
    return DisplayWindow::tr("Индикатор целиком");
}

// Puts the parts' controls one after another in the window's tab order,
// the controls of each part in their own order.
void SetTabOrder(QWidget* window, std::initializer_list<QWidget*> parts)
{
    QList<QWidget*> chain;  // the focus chain as it stands
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        chain << w;
    QWidget* previous = nullptr;
    QSet<QWidget*> placed;
    for (QWidget* part : parts)
        for (QWidget* w : chain) {
            if ((w != part && !part->isAncestorOf(w)) || !(w->focusPolicy() & Qt::TabFocus) || placed.contains(w))
                continue;
            if (previous)
                QWidget::setTabOrder(previous, w);
            previous = w;
            placed.insert(w);
        }
}

}  // namespace

DisplayWindow* TheDisplayWindow = nullptr;

DisplayWindow::DisplayWindow(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::DisplayWindow>())
    , document_(new DisplayDocument(this))
    , preview_(new quorvel::LivePreview(document_->workbench(), this))
{
    ui->setupUi(this);
    // The editor alone ends the program; closing this window hides it.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(quorvel::WindowFont());
    ui->MainSplitter->setStretchFactor(0, 1);
    ui->MainSplitter->setStretchFactor(1, 0);
    ui->DisplaySplitter->setStretchFactor(0, 3);
    ui->DisplaySplitter->setStretchFactor(1, 2);
    // The side panels scroll rather than squeeze: the window fits a laptop's
    // screen, and a long connection error never pushes one control over
    // another.
    ui->SideScroll->viewport()->setAutoFillBackground(false);
    ui->SidePane->setAutoFillBackground(false);

    // Undo and redo name the step they take back or again.
    undoAction_ = new QAction(this);
    undoAction_->setObjectName(QStringLiteral("UndoAction"));
    undoAction_->setShortcuts(QKeySequence::Undo);
    undoAction_->setEnabled(false);
    connect(undoAction_, &QAction::triggered, document_, &DisplayDocument::undo);
    redoAction_ = new QAction(this);
    redoAction_->setObjectName(QStringLiteral("RedoAction"));
    redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redoAction_->setEnabled(false);
    connect(redoAction_, &QAction::triggered, document_, &DisplayDocument::redo);
    QAction* firstEdit = ui->EditMenu->actions().value(0);
    ui->EditMenu->insertActions(firstEdit, {undoAction_, redoAction_});
    ui->EditMenu->insertSeparator(firstEdit);

    // The panels, each a view of the document.
    ui->LayoutBox->setDocument(document_);
    ui->FramesBox->setDocument(document_);
    ui->DigitBox->setDocument(document_);
    ui->OutputTabs->setDocument(document_);
    for (QAction* action : ui->FramesBox->frameActions()) {
        if (action)
            ui->FrameMenu->addAction(action);
        else
            ui->FrameMenu->addSeparator();
    }
    ui->MainToolBar->addAction(undoAction_);
    ui->MainToolBar->addAction(redoAction_);
    ui->MainToolBar->addSeparator();
    ui->MainToolBar->addAction(ui->FramesBox->addFrameAction());
    ui->MainToolBar->addAction(ui->FramesBox->playAction());
    connect(ui->FramesBox->addFrameAction(), &QAction::triggered, this,
            [this] { ui->TextEdit->setFocus(Qt::OtherFocusReason); });
    connect(ui->FramesBox, &FramesPanel::exportRequested, ui->ExportFramesAction, &QAction::trigger);

    // What is wrong stands under the text line, where it is always seen; the
    // status line is for what was just done.
    ui->ProblemLabel->setDocument(document_);
    connect(ui->LayoutBox, &LayoutPanel::wiringProblem, this, [this](const QString& problem) {
        if (problem.isEmpty())
            ui->ProblemLabel->refresh();
        else
            ui->ProblemLabel->showProblems({problem});
    });

    // The text line, whose undo keys reach the window's undo. An edit of
    // the frame shown stops the frames playing (the workbench sees to it),
    // so that what is typed or drawn goes to the frame it was meant for.
    ui->TextEdit->setDocument(document_);
    connect(ui->TextEdit, &QLineEdit::textEdited, document_,
            quorvel::Guarded<const QString&>([this](const QString& text) { document_->typeText(text); }));

    // The display or the matrix, as the chips show the frame.
    frameViews_ = new ShownFrameViews(ui->Display, ui->Matrix, ui->CustomLabel, this);
    frameViews_->setDocument(document_);
    ui->DisplayScroll->setFrameShape(QFrame::NoFrame);
    connect(ui->Display, &DisplayView::segmentClicked, this, quorvel::Guarded<int, int>([this](int position, int bit) {
                document_->drawSegment(position, bit);
                ui->Display->setSelectedPosition(position);
            }));
    connect(ui->Display, &DisplayView::positionSelected, ui->DigitBox, &SelectedDigitPanel::showPosition);
    // A matrix: a drag one stroke, a key one pixel; the picture's tools in
    // their panel and menu.
    connect(ui->Matrix, &MatrixView::strokeBegun, this, quorvel::Guarded<int, int, bool>([this](int row, int column, bool lit) {
                document_->beginStroke(row, column, lit);
            }));
    connect(ui->Matrix, &MatrixView::strokeMoved, this,
            quorvel::Guarded<int, int>([this](int row, int column) { document_->strokeTo(row, column); }));
    connect(ui->Matrix, &MatrixView::strokeEnded, document_, &DisplayDocument::endStroke);
    connect(ui->Matrix, &MatrixView::pixelDrawn, this, quorvel::Guarded<int, int, bool>([this](int row, int column, bool lit) {
                document_->drawPixel(row, column, lit);
            }));
    ui->PictureBox->setDocument(document_);
    ui->PictureMenu->addActions(ui->PictureBox->toolActions());
    ui->PictureMenu->addSeparator();
    ui->PictureMenu->addAction(ui->PictureBox->scrollAction());
    // The module type found by lighting one pixel at a time on the chips.
    connect(ui->LayoutBox, &LayoutPanel::findTypeRequested, this, quorvel::Guarded([this] { findModuleType(); }));
    connect(preview_, &quorvel::LivePreview::StateChanged, this,
            [this] { ui->LayoutBox->setFindTypeEnabled(preview_->IsConnected()); });
    connect(ui->ClearCustomButton, &QPushButton::clicked, document_, &DisplayDocument::clearDrawing);
    connect(ui->ClearCustomAction, &QAction::triggered, document_, &DisplayDocument::clearDrawing);

    // Live preview on real chips, below the layout and the frames: out of
    // sight at the window's first size, so «Подключить…» in the toolbar
    // brings it into view with the device list ready to choose from.
    connection_ = new ConnectionPanel(*preview_, ui->SidePane);
    ui->SidePaneLayout->insertWidget(ui->SidePaneLayout->count() - 1, connection_);
    connect(ui->ConnectAction, &QAction::triggered, this, [this] {
        ui->SideScroll->ensureWidgetVisible(connection_, 0, 0);
        connection_->focusDevices();
    });
    ui->MainToolBar->addSeparator();
    ui->MainToolBar->addAction(ui->ConnectAction);

    // Copying says what it copied, for a few seconds.
    connect(ui->CopyCodeAction, &QAction::triggered, ui->OutputTabs, &OutputTabWidget::copyCurrent);
    connect(ui->OutputTabs, &OutputTabWidget::copied, this,
            [this](const QString& what) { statusBar()->showMessage(tr("Скопировано: %1").arg(what), kToldMilliseconds); });
    connect(ui->CopyFramesAction, &QAction::triggered, this, quorvel::Guarded([this] {
                QGuiApplication::clipboard()->setText(document_->framesAsC());
                statusBar()->showMessage(tr("Скопировано: все кадры как C, кадров: %1").arg(document_->design().frames.size()),
                                         kToldMilliseconds);
            }));

    // Files, and the designs opened lately.
    files_ = new DesignFileActions(document_, this, ui->RecentMenu);
    connect(files_, &DesignFileActions::told, this,
            [this](const QString& text) { statusBar()->showMessage(text, kToldMilliseconds); });
    connect(&files_->recent(), &RecentDesignsMenu::changed, this, &DisplayWindow::recentDesignsChanged);
    connect(ui->NewAction, &QAction::triggered, files_, [this] { files_->newDesign(); });
    connect(ui->OpenAction, &QAction::triggered, files_, [this] { files_->openFromDialog(); });
    connect(ui->SaveAction, &QAction::triggered, files_, [this] { files_->saveDesign(); });
    connect(ui->SaveAsAction, &QAction::triggered, files_, [this] { files_->saveAsFromDialog(); });
    connect(ui->ExportFramesAction, &QAction::triggered, files_, quorvel::Guarded([this] { files_->exportFramesFromDialog(); }));
    connect(ui->SaveSketchAction, &QAction::triggered, files_, quorvel::Guarded([this] { files_->saveSketchFromDialog(); }));
    ui->SaveSketchAction->setEnabled(quorvel::FindOutputFormat("sketch") != nullptr);
    connect(ui->CloseAction, &QAction::triggered, this, &QWidget::close);

    connect(ui->DigitCaptionsAction, &QAction::toggled, this, &DisplayWindow::refreshDisplay);

    // The other windows, the help and the language.
    connect(ui->EditorAction, &QAction::triggered, this, &DisplayWindow::editorRequested);
    connect(ui->HelpAction, &QAction::triggered, this, quorvel::Guarded([this] {
                quorvel::ShowHelp(this, document_->design().layout.IsMatrix() ? QStringLiteral("matrix")
                                                                                : QStringLiteral("display"));
            }));
    connect(ui->InterfaceLanguageAction, &QAction::triggered, this, [this] {
        emit interfaceLanguageRequested(quorvel::CurrentInterfaceLanguage() == quorvel::InterfaceLanguage::English
                                            ? quorvel::InterfaceLanguage::Russian
                                            : quorvel::InterfaceLanguage::English);
    });

    // Tab goes through the window in reading order: the text and the
    // display, the selected digit, the layout, the frames, the connection,
    // the code.
    SetTabOrder(this, {ui->TextEdit, ui->ClearCustomButton, ui->Display, ui->Matrix, ui->DigitBox, ui->PictureBox,
                       ui->LayoutBox, ui->FramesBox, connection_, ui->OutputTabs, ui->DisplayScroll});

    connect(document_, &DisplayDocument::changed, this, &DisplayWindow::refresh);
    connect(document_, &DisplayDocument::notice, this, [this](const QString& text) { statusBar()->showMessage(text); });
    retranslateOwnTexts();
    refreshAll();
    fitSidePane();
    ui->TextEdit->setFocus(Qt::OtherFocusReason);
}

DisplayWindow::~DisplayWindow()
{
    // The document goes after this window's own part: it must not tell
    // this window any more.
    document_->disconnect(this);
    if (TheDisplayWindow == this)
        TheDisplayWindow = nullptr;
}

void DisplayWindow::fitSidePane()
{
    // As wide as its widest control, with room for the scroll bar.
    ui->SideScroll->setMinimumWidth(ui->SidePane->minimumSizeHint().width() +
                                    ui->SideScroll->verticalScrollBar()->sizeHint().width());
}

void DisplayWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Every view told to redraw what it words, this window's among them.
        document_->retranslate();
        retranslateOwnTexts();
        fitSidePane();
    }
    QMainWindow::changeEvent(event);
}

// ---- the document's, for those who hold the window ----

const DisplayDesign& DisplayWindow::design() const
{
    return document_->design();
}

void DisplayWindow::setDesign(const DisplayDesign& design)
{
    document_->setDesign(design);
}

int DisplayWindow::currentFrame() const
{
    return document_->currentFrame();
}

void DisplayWindow::setCurrentFrame(int frame)
{
    document_->setCurrentFrame(frame);
}

const quorvel::ShownFrame& DisplayWindow::shown() const
{
    return document_->shown();
}

bool DisplayWindow::isModified() const
{
    return document_->isModified();
}

QString DisplayWindow::designPath() const
{
    return document_->path();
}

// ---- files, in DesignFileActions ----

bool DisplayWindow::openDesign(const QString& path)
{
    return files_->openDesign(path);
}

bool DisplayWindow::saveDesign()
{
    return files_->saveDesign();
}

bool DisplayWindow::saveDesignAs(const QString& path)
{
    return files_->saveDesignAs(path);
}

bool DisplayWindow::maybeSave()
{
    return files_->maybeSave();
}

void DisplayWindow::setRecentDesigns(const QStringList& files, const QString& folder)
{
    files_->recent().setDesigns(files, folder);
}

QStringList DisplayWindow::recentDesigns() const
{
    return files_->recent().designs();
}

QString DisplayWindow::dialogFolder() const
{
    return files_->recent().dialogFolder();
}

void DisplayWindow::setMainWindow(bool main)
{
    setAttribute(Qt::WA_QuitOnClose, main);
}

void DisplayWindow::closeEvent(QCloseEvent* event)
{
    if (!maybeSave() || (closeGuard_ && !closeGuard_())) {
        event->ignore();
        return;
    }
    ui->FramesBox->setPlaying(false);
    event->accept();
}

// ---- views ----

void DisplayWindow::refreshAll()
{
    DisplayDocument::Change all;
    all.parts = DisplayDocument::Change::Current | DisplayDocument::Change::Layout | DisplayDocument::Change::History |
                DisplayDocument::Change::File;
    refresh(all);
}

void DisplayWindow::refresh(const DisplayDocument::Change& change)
{
    using Change = DisplayDocument::Change;
    // The frame shown, and how it is shown: the text line, the display,
    // what is wrong with it (the sketch's size among that, which a change
    // of the frames or the layout moves; the frames' changes show the frame
    // anew too).
    if (change.Has(Change::Current) || change.Has(Change::Layout)) {
        ui->TextEdit->refresh();
        refreshDisplay();
        ui->ProblemLabel->refresh();
    }
    if (change.Has(Change::History))
        refreshUndoTexts();
    if (change.Has(Change::File))
        refreshTitle();
    // The real chips: the link takes the next load when it is free.
    if (change.Has(Change::Preview))
        preview_->SendNext();
}

void DisplayWindow::showKind(bool matrix)
{
    ui->DisplayScroll->setVisible(!matrix);
    ui->DigitBox->setVisible(!matrix);
    ui->MatrixScroll->setVisible(matrix);
    ui->PictureBox->setVisible(matrix);
    ui->PictureMenu->menuAction()->setVisible(matrix);
    ui->DigitCaptionsAction->setEnabled(!matrix);
    ui->TextEdit->setPlaceholderText(matrix ? tr("Что показать, например Привет!") : tr("Что показать, например 12.5 HELP"));
    ui->TextEdit->setToolTip(matrix ? tr("Текст рисуется шрифтом матрицы (латиница и кириллица); длинный текст "
                                         "становится кадрами по «Бегущей строке»")
                                    : tr("Каждая буква — разряд; точка зажигает точку разряда перед ней"));
    ui->ClearCustomButton->setToolTip(matrix ? tr("Точки снова показывают текст") : tr("Разряды снова показывают текст"));
}

void DisplayWindow::refreshDisplay()
{
    const Frame& frame = document_->frame();
    showKind(document_->design().layout.IsMatrix());
    // What was drawn by hand, digits or pixels, is taken back at once.
    const bool drawn = !frame.customDigits.empty() || !frame.customPixels.Empty();
    ui->ClearCustomButton->setEnabled(drawn);
    ui->ClearCustomAction->setEnabled(drawn);
    frameViews_->refresh(ui->DigitCaptionsAction->isChecked());
}

void DisplayWindow::findModuleType()
{
    // The finder borrows the chips while the dialog is open; when it
    // closes they show the design again, with what was found, applied.
    ModuleFinderDialog finder(*document_, *preview_, this);
    finder.setLedColour(document_->design().colour);
    if (finder.exec() == QDialog::Accepted)
        document_->applyFinder();
}

void DisplayWindow::refreshTitle()
{
    const QString path = document_->path();
    const QString name = WindowName() + QStringLiteral(" — Quorvel");
    const QString title = path.isEmpty() ? WindowName() + QStringLiteral("[*] — Quorvel")
                                         : QStringLiteral("%1[*] — %2").arg(quorvel::QuotedPath(QFileInfo(path).fileName()), name);
    if (title != windowTitle())
        setWindowTitle(title);
    if (isModified() != isWindowModified())
        setWindowModified(isModified());
}

void DisplayWindow::retranslateOwnTexts()
{
    // The other language, named in that language.
    ui->InterfaceLanguageAction->setText(quorvel::CurrentInterfaceLanguage() == quorvel::InterfaceLanguage::English
                                             ? QStringLiteral("Русский интерфейс")
                                             : QStringLiteral("English interface"));
    refreshUndoTexts();
}

void DisplayWindow::refreshUndoTexts()
{
    undoAction_->setEnabled(document_->canUndo());
    redoAction_->setEnabled(document_->canRedo());
    const QString undo = document_->undoText();
    const QString redo = document_->redoText();
    // "Отменить: драйверов 4": the step's name reads on after the colon, in
    // the case and order a person would say it.
    undoAction_->setText(undo.isEmpty() ? tr("&Отменить") : tr("&Отменить: %1").arg(undo));
    redoAction_->setText(redo.isEmpty() ? tr("&Повторить") : tr("&Повторить: %1").arg(redo));
}
