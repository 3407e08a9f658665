#include "FramesPanel.h"
#include "ui_FramesPanel.h"

#include "DisplayDocument.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QTimer>

namespace {

QString FrameTitle(int index, const quorvel::Frame& frame)
{
    QString title = QStringLiteral("%1.  %2").arg(index + 1).arg(QString::fromStdString(frame.text));
    // A scrolling text's frame: how far its text has moved left.
    if (frame.scroll)
        title += QStringLiteral("  ←%1").arg(*frame.scroll);
    if (!frame.customDigits.empty() || !frame.customPixels.Empty())
        title += QStringLiteral("  ✎");
    return title;
}

}  // namespace

FramesPanel::FramesPanel(QWidget* parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::FramesPanel>())
    , player_(new QTimer(this))
{
    ui->setupUi(this);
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
    connect(ui->FrameList, &QListWidget::currentRowChanged, document, [document](int row) {
        if (row >= 0)
            document->setCurrentFrame(row);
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

    const QSignalBlocker blocker(ui->FrameList);
    while (ui->FrameList->count() > frames)
        delete ui->FrameList->takeItem(ui->FrameList->count() - 1);
    while (ui->FrameList->count() < frames)
        ui->FrameList->addItem(QString());
    for (int i = 0; i < frames; ++i) {
        const QString title = FrameTitle(i, design.frames[static_cast<std::size_t>(i)]);
        if (ui->FrameList->item(i)->text() != title)
            ui->FrameList->item(i)->setText(title);
    }
    ui->FrameList->setCurrentRow(frame);
}
