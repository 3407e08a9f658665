#include "FramesPanel.h"
#include "ui_FramesPanel.h"

#include "DisplayDocument.h"
#include "FrameListModel.h"

#include <QEvent>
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
    connect(ui->ExportFramesButton, &QPushButton::clicked, this, &FramesPanel::exportRequested);
    connect(ui->PlayAction, &QAction::toggled, this, &FramesPanel::setPlaying);
}

FramesPanel::~FramesPanel() = default;

void FramesPanel::setDocument(DisplayDocument* document)
{
    document_ = document;
    connect(ui->AddFrameAction, &QAction::triggered, document, &DisplayDocument::addFrame);
    connect(ui->DuplicateFrameAction, &QAction::triggered, document, &DisplayDocument::duplicateFrame);
    connect(ui->DeleteFrameAction, &QAction::triggered, document, &DisplayDocument::deleteFrame);
    connect(ui->FrameUpAction, &QAction::triggered, document, [document] { document->moveFrame(-1); });
    connect(ui->FrameDownAction, &QAction::triggered, document, [document] { document->moveFrame(+1); });
    connect(ui->PreviousFrameAction, &QAction::triggered, document, [document] { document->stepFrame(-1); });
    connect(ui->NextFrameAction, &QAction::triggered, document, [document] { document->stepFrame(+1); });
    connect(player_, &QTimer::timeout, document, [document] { document->stepFrame(+1); });
    frames_->setDocument(document);
    connect(ui->FrameList->selectionModel(), &QItemSelectionModel::currentRowChanged, document,
            [this, document](const QModelIndex& row) {
                if (row.isValid() && !refreshing_)
                    document->setCurrentFrame(row.row());
            });
    connect(ui->IntervalSpin, &QSpinBox::valueChanged, document, &DisplayDocument::setFrameMilliseconds);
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

void FramesPanel::setPlaying(bool playing)
{
    if (playing && document_)
        player_->start(document_->design().frameMilliseconds);
    else
        player_->stop();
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
        showPlayText();
    }
    QGroupBox::changeEvent(event);
}

void FramesPanel::refresh()
{
    const quorvel::DisplayDesign& design = document_->design();
    const int frame = document_->currentFrame();
    const int frames = static_cast<int>(design.frames.size());
    {
        const QSignalBlocker blocker(ui->IntervalSpin);
        ui->IntervalSpin->setValue(design.frameMilliseconds);
    }
    if (player_->isActive() && player_->interval() != design.frameMilliseconds)
        player_->setInterval(design.frameMilliseconds);
    ui->AddFrameAction->setEnabled(document_->canAddFrame());
    ui->DuplicateFrameAction->setEnabled(document_->canAddFrame());
    ui->DeleteFrameAction->setEnabled(frames > 1);
    ui->FrameUpAction->setEnabled(frame > 0);
    ui->FrameDownAction->setEnabled(frame < frames - 1);
    ui->PreviousFrameAction->setEnabled(frames > 1);
    ui->NextFrameAction->setEnabled(frames > 1);
    ui->PlayAction->setEnabled(frames > 1 || player_->isActive());

    // The list follows the document here; only the user's choice goes back.
    refreshing_ = true;
    frames_->refresh();
    const QModelIndex current = frames_->index(frame);
    if (ui->FrameList->currentIndex() != current)
        ui->FrameList->setCurrentIndex(current);
    refreshing_ = false;
}
