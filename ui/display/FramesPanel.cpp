/*
 * Ties the frame list, the actions and the two time boxes to one DisplayDocument, in both
 * directions. What the user does goes to the document; its changed signal then runs refresh(),
 * which writes the design's values back with signals blocked, or with refreshing_ set, so that
 * they don't return as edits. Deleting, moving and timing work on selectedFrames(), which yields
 * at least one row. Playing is a timer wound up again after every step. setDocument() has to come
 * before anything that reads the document or selection.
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
    ui->IntervalSpin->setKeyboardTracking(false);
    // Its lowest value, one below a frame's shortest time, stands for none of its own.
    ui->FrameTimeSpin->setRange(quorvel::kMinFrameMilliseconds - 1, quorvel::kMaxFrameMilliseconds);
    ui->FrameTimeSpin->setKeyboardTracking(false);
    // Single shot, because steps may last differently: each timeout starts the timer again with
    // the next step's own time.
    player_->setSingleShot(true);
    connect(ui->ExportFramesButton, &QPushButton::clicked, this, &FramesPanel::exportRequested);
    connect(ui->PlayAction, &QAction::toggled, this, &FramesPanel::setPlaying);
}

FramesPanel::~FramesPanel() = default;

// Meant to be called once: it adds connections and drops none, so a second call would make each
// action work twice.
void FramesPanel::setDocument(DisplayDocument* document)
{
    document_ = document;
    connect(ui->AddFrameAction, &QAction::triggered, document, &DisplayDocument::addFrame);
    connect(ui->DuplicateFrameAction, &QAction::triggered, document, &DisplayDocument::duplicateFrame);
    // The selection is read when the action is triggered, not when it is connected.
    connect(ui->DeleteFrameAction, &QAction::triggered, document, [this] { document_->deleteFrames(selectedFrames()); });
    connect(ui->FrameUpAction, &QAction::triggered, document, [this] { moveSelected(-1); });
    connect(ui->FrameDownAction, &QAction::triggered, document, [this] { moveSelected(+1); });
    connect(ui->PreviousFrameAction, &QAction::triggered, document, [document] { document->stepFrame(-1); });
    connect(ui->NextFrameAction, &QAction::triggered, document, [document] { document->stepFrame(+1); });
    // playStep() moves the show on and returns how long to wait, which becomes the timer's next
    // interval.
    connect(player_, &QTimer::timeout, document, [this] { player_->start(document_->playStep()); });
    frames_->setDocument(document);
    // The selection model exists since setModel() in the constructor. Giving the list another
    // model would replace it and leave these two connections on the old one.
    connect(ui->FrameList->selectionModel(), &QItemSelectionModel::currentRowChanged, document,
            [this, document](const QModelIndex& row) {
                // Without the refreshing_ check, a row made current by refresh() would be sent
                // back to the document as the user's choice.
                if (row.isValid() && !refreshing_)
                    document->setCurrentFrame(row.row());
            });
    // Rows can be added to the selection without a new current row, and the delete and move
    // actions depend on the whole selection.
    connect(ui->FrameList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FramesPanel::refreshActions);
    connect(ui->IntervalSpin, &QSpinBox::valueChanged, document, &DisplayDocument::setFrameMilliseconds);
    // The box's lowest value, kMinFrameMilliseconds - 1, becomes nullopt, so the frames lose their
    // own time; kMinFrameMilliseconds itself is stored as a real time.
    connect(ui->FrameTimeSpin, &QSpinBox::valueChanged, document, [this](int milliseconds) {
        document_->setFrameTime(selectedFrames(), milliseconds < quorvel::kMinFrameMilliseconds
                                                      ? std::nullopt
                                                      : std::optional<int>(milliseconds));
    });
    connect(document, &DisplayDocument::changed, this, &FramesPanel::refresh);
    refresh();
}

QList<QAction*> FramesPanel::frameActions() const
{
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

// Reached from the action's toggle and from callers alike. The check mark is taken from the timer
// at the end, not from the argument, so asking to play without a document leaves the action
// unchecked.
void FramesPanel::setPlaying(bool playing)
{
    if (playing && document_) {
        player_->start(document_->currentFrameTime());
    } else if (player_->isActive()) {
        player_->stop();
        // Stopped, a scrolling text shows its still again.
        if (document_)
            document_->setCurrentFrame(document_->currentFrame());
    }
    const QSignalBlocker blocker(ui->PlayAction);
    ui->PlayAction->setChecked(player_->isActive());
    showPlayText();
}

bool FramesPanel::isPlaying() const
{
    return player_->isActive();
}

void FramesPanel::showPlayText()
{
    // While the frames play, the same action stops them.
    ui->PlayAction->setText(player_->isActive() ? tr("&Остановить показ") : tr("Пока&з кадров"));
}

void FramesPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // retranslateUi() puts back the form's texts, so the text that depends on playing is set
        // after it.
        showPlayText();
    }
    QGroupBox::changeEvent(event);
}

void FramesPanel::refresh()
{
    const quorvel::DisplayDesign& design = document_->design();
    const int frame = document_->currentFrame();
    {
        const QSignalBlocker blocker(ui->IntervalSpin);
        ui->IntervalSpin->setValue(design.frameMilliseconds);
    }
    {
        const QSignalBlocker blocker(ui->FrameTimeSpin);
        ui->FrameTimeSpin->setValue(document_->frame().milliseconds.value_or(ui->FrameTimeSpin->minimum()));
    }

    // The list follows the document here; only the user's choice goes back.
    refreshing_ = true;
    // Rows come first: a frame just added has no valid index until the model has its row.
    frames_->refresh();
    const QModelIndex current = frames_->index(frame);
    // Setting the current index can shrink a selection of several rows to one, so it is left alone
    // when already right.
    if (ui->FrameList->currentIndex() != current)
        ui->FrameList->setCurrentIndex(current);
    refreshing_ = false;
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
    // One frame has to remain: of 5 frames, 4 selected can be deleted, 5 can't.
    ui->DeleteFrameAction->setEnabled(frames > selected.size());
    // The rows are sorted and not empty, so the first and last decide. With rows 1 and 4 of 5
    // selected, up is allowed (1 > 0) and down is not (4 < 4 fails).
    ui->FrameUpAction->setEnabled(selected.front() > 0);
    ui->FrameDownAction->setEnabled(selected.back() < frames - 1);
    ui->PreviousFrameAction->setEnabled(frames > 1);
    ui->NextFrameAction->setEnabled(frames > 1);
    // A scrolling text alone plays its steps.
    const bool scrolls = quorvel::FrameSteps(document_->design().layout, document_->frame()) > 1;
    // Stays enabled while playing, so that the show can be stopped even if an edit leaves a single
    // still frame.
    ui->PlayAction->setEnabled(frames > 1 || scrolls || player_->isActive());
}

QList<int> FramesPanel::selectedFrames() const
{
    QList<int> rows;
    for (const QModelIndex& index : ui->FrameList->selectionModel()->selectedIndexes())
        rows << index.row();
    if (rows.isEmpty())
        rows << document_->currentFrame();
    // Qt gives the selected indexes in no set order, while callers take front() and back() as the
    // lowest and highest row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void FramesPanel::moveSelected(int by)
{
    const QList<int> rows = selectedFrames();
    const int frames = static_cast<int>(document_->design().frames.size());
    // All the rows move or none: rows 0 and 2 moved by -1 would put the first at -1, so nothing
    // happens.
    if (rows.front() + by < 0 || rows.back() + by >= frames)
        return;
    document_->moveFrames(rows, by);
    // The frames moved stay selected, to move on.
    QItemSelection moved;
    for (const int row : rows)
        moved.select(frames_->index(row + by), frames_->index(row + by));
    // Selected after the move, at the new places: rows 1 and 3 moved by +1 are selected as 2 and
    // 4.
    ui->FrameList->selectionModel()->select(moved, QItemSelectionModel::ClearAndSelect);
}
