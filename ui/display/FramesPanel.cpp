/*
 * Lists the design's frames and lets the user add, delete, move, time and play them. User actions
 * go to the document, and its changed signal comes back to refresh, which updates only the widgets
 * the change concerns. Since both directions meet in the same widgets, signal blockers and the
 * refreshing_ flag keep a redraw from returning as an edit. Playing is shared: the document
 * decides what comes next and how long to wait, while the panel's timer only does the waiting.
 * setDocument must run before the frame methods are used.
 */
#include "FramesPanel.h"
#include "ui_FramesPanel.h"

#include "DisplayDocument.h"
#include "FrameListModel.h"

#include <QEvent>
#include <QItemSelection>

#include <algorithm>
#include <QSignalBlocker>
#include <QTimer>

FramesPanel::FramesPanel(QWidget* parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::FramesPanel>())
    , player_(new QTimer(this))
    , frames_(new FrameListModel(this))
{
    ui->setupUi(this);
    ui->FrameList->setModel(frames_);
    ui->AddFrameButton->setDefaultAction(ui->AddFrameAction);
    ui->DuplicateFrameButton->setDefaultAction(ui->DuplicateFrameAction);
    ui->DeleteFrameButton->setDefaultAction(ui->DeleteFrameAction);
    ui->FrameUpButton->setDefaultAction(ui->FrameUpAction);
    ui->FrameDownButton->setDefaultAction(ui->FrameDownAction);
    ui->PlayButton->setDefaultAction(ui->PlayAction);
    ui->IntervalSpin->setRange(quorvel::kMinFrameMilliseconds, quorvel::kMaxFrameMilliseconds);
    // Without tracking, a number being typed is sent once when finished, not at every digit.
    ui->IntervalSpin->setKeyboardTracking(false);
    // Its lowest value, one below a frame's shortest time, stands for none of its own.
    ui->FrameTimeSpin->setRange(quorvel::kMinFrameMilliseconds - 1, quorvel::kMaxFrameMilliseconds);
    ui->FrameTimeSpin->setKeyboardTracking(false);
    // Each wait may differ in length, so the timer fires once and is started again with the next
    // one.
    player_->setSingleShot(true);
    connect(ui->ExportFramesButton, &QPushButton::clicked, this, &FramesPanel::exportRequested);
    connect(ui->PlayAction, &QAction::toggled, this, &FramesPanel::setPlaying);
}

FramesPanel::~FramesPanel() = default;

// Meant to be called once: a second call would add its connections to the earlier ones, and each
// action would then run twice.
void FramesPanel::setDocument(DisplayDocument* document)
{
    document_ = document;
    connect(ui->AddFrameAction, &QAction::triggered, document, &DisplayDocument::addFrame);
    connect(ui->DuplicateFrameAction, &QAction::triggered, document, &DisplayDocument::duplicateFrame);
    connect(ui->DeleteFrameAction, &QAction::triggered, document, [this] { document_->deleteFrames(selectedFrames()); });
    connect(ui->FrameUpAction, &QAction::triggered, document, [this] { moveSelected(-1); });
    connect(ui->FrameDownAction, &QAction::triggered, document, [this] { moveSelected(+1); });
    connect(ui->PreviousFrameAction, &QAction::triggered, document, [document] { document->stepFrame(-1); });
    connect(ui->NextFrameAction, &QAction::triggered, document, [document] { document->stepFrame(+1); });
    // The workbench plays: each wait it gives, then what comes next.
    connect(player_, &QTimer::timeout, document, [this] {
        // A stopped show is not started again, so the chain of waits ends here.
        if (document_->playing())
            player_->start(document_->playNext());
    });
    frames_->setDocument(document);
    connect(ui->FrameList->selectionModel(), &QItemSelectionModel::currentRowChanged, document,
            [this, document](const QModelIndex& row) {
                if (row.isValid() && !refreshing_)
                    document->setCurrentFrame(row.row());
            });
    connect(ui->FrameList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FramesPanel::refreshActions);
    connect(ui->IntervalSpin, &QSpinBox::valueChanged, document, &DisplayDocument::setFrameMilliseconds);
    connect(ui->FrameTimeSpin, &QSpinBox::valueChanged, document, [this](int milliseconds) {
        document_->setFrameTime(selectedFrames(), milliseconds < quorvel::kMinFrameMilliseconds
                                                      ? std::nullopt
                                                      : std::optional<int>(milliseconds));
    });
    connect(document, &DisplayDocument::changed, this, &FramesPanel::refresh);
    refreshAll();
}

QList<QAction*> FramesPanel::frameActions() const
{
    // The null entries divide the actions into groups, so a caller must check each entry before
    // using it.
    return {ui->AddFrameAction,      ui->DuplicateFrameAction, ui->DeleteFrameAction, nullptr,
            ui->FrameUpAction,       ui->FrameDownAction,      nullptr,               ui->PreviousFrameAction,
            ui->NextFrameAction,     ui->PlayAction};
}

QAction* FramesPanel::addFrameAction() const
{
    return ui->AddFrameAction;
}

QAction* FramesPanel::playAction() const
{
    return ui->PlayAction;
}

void FramesPanel::setPlaying(bool playing)
{
    if (!document_)
        return;
    // A show already running is left alone, so its current wait is not cut short.
    if (playing && !document_->playing())
        player_->start(document_->play());
    else if (!playing)
        document_->stop();  // its Player notice stops the timer
    showPlayer();
}

bool FramesPanel::isPlaying() const
{
    return document_ && document_->playing();
}

void FramesPanel::showPlayer()
{
    // Stopped by the workbench (an edit, another design) or by the user.
    if (!isPlaying())
        player_->stop();
    // setChecked would otherwise emit toggled and enter setPlaying again.
    const QSignalBlocker blocker(ui->PlayAction);
    ui->PlayAction->setChecked(isPlaying());
    showPlayText();
}

void FramesPanel::showPlayText()
{
    // While the frames play, the same action stops them.
    ui->PlayAction->setText(isPlaying() ? tr("&Остановить показ") : tr("Пока&з кадров"));
}

void FramesPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // retranslateUi puts back the form's own text, which would be wrong during a show.
        showPlayText();
    }
    QGroupBox::changeEvent(event);
}

void FramesPanel::refreshAll()
{
    // Frames is left out because setDocument has already filled the list model.
    DisplayDocument::Change all;
    all.parts = DisplayDocument::Change::Current | DisplayDocument::Change::Layout | DisplayDocument::Change::Player;
    refresh(all);
}

void FramesPanel::refresh(const DisplayDocument::Change& change)
{
    using Change = DisplayDocument::Change;
    if (change.Has(Change::Player))
        showPlayer();
    if (change.Has(Change::Layout)) {
        const QSignalBlocker blocker(ui->IntervalSpin);
        ui->IntervalSpin->setValue(document_->design().frameMilliseconds);
    }
    // The list follows the document here; only the user's choice goes back.
    refreshing_ = true;
    // The rows must match the document before index() is asked for the current one. Removing rows
    // can also move the view's current row, which refreshing_ keeps from reaching the document.
    frames_->update(change);
    if (change.Has(Change::Current) || change.Has(Change::Frames)) {
        const QSignalBlocker blocker(ui->FrameTimeSpin);
        // A frame without its own time shows the minimum, the same value that the spin box's
        // handler turns back into nullopt.
        ui->FrameTimeSpin->setValue(document_->frame().milliseconds.value_or(ui->FrameTimeSpin->minimum()));
        const QModelIndex current = frames_->index(document_->currentFrame());
        // Setting the current index also resets the selection, so it is skipped when unchanged and
        // a choice of several frames survives.
        if (ui->FrameList->currentIndex() != current)
            ui->FrameList->setCurrentIndex(current);
    }
    refreshing_ = false;
    if (change.parts & (Change::Frames | Change::Current | Change::Layout | Change::Player))
        refreshActions();
}

void FramesPanel::refreshActions()
{
    if (!document_)
        return;
    const int frames = static_cast<int>(document_->design().frames.size());
    const QList<int> selected = selectedFrames();
    ui->AddFrameAction->setEnabled(document_->canAddFrame());
    ui->DuplicateFrameAction->setEnabled(document_->canAddFrame());
    // At least one frame must remain: with 5 frames, 4 selected can be deleted but 5 cannot.
    ui->DeleteFrameAction->setEnabled(frames > selected.size());
    ui->FrameUpAction->setEnabled(selected.front() > 0);
    ui->FrameDownAction->setEnabled(selected.back() < frames - 1);
    ui->PreviousFrameAction->setEnabled(frames > 1);
    ui->NextFrameAction->setEnabled(frames > 1);
    // A scrolling text alone plays its steps.
    const bool scrolls = quorvel::FrameSteps(document_->design().layout, document_->frame()) > 1;
    ui->PlayAction->setEnabled(frames > 1 || scrolls || isPlaying());
}

// Returns rows in ascending order and never empty, falling back to the current frame. Callers rely
// on this when they take front() and back() as the lowest and highest row.
QList<int> FramesPanel::selectedFrames() const
{
    QList<int> rows;
    for (const QModelIndex& index : ui->FrameList->selectionModel()->selectedIndexes())
        rows << index.row();
    if (rows.isEmpty())
        rows << document_->currentFrame();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void FramesPanel::moveSelected(int by)
{
    const QList<int> rows = selectedFrames();
    const int frames = static_cast<int>(document_->design().frames.size());
    // The selection moves as a whole or not at all: rows 0 and 2 moved by -1 would need row -1, so
    // neither moves.
    if (rows.front() + by < 0 || rows.back() + by >= frames)
        return;
    document_->moveFrames(rows, by);
    // The frames moved stay selected, to move on.
    QItemSelection moved;
    for (const int row : rows)
        moved.select(frames_->index(row + by), frames_->index(row + by));
    // Selected only after the move, by the new positions: rows 2 and 4 moved by +1 are now 3 and
    // 5.
    ui->FrameList->selectionModel()->select(moved, QItemSelectionModel::ClearAndSelect);
}
