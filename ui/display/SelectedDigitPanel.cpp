#include "SelectedDigitPanel.h"
#include "ui_SelectedDigitPanel.h"

#include "DigitDescription.h"
#include "DisplayDocument.h"
#include "design/shown_digit.h"

#include <QEvent>
#include <QFontDatabase>
#include <QSignalBlocker>

SelectedDigitPanel::SelectedDigitPanel(QWidget* parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::SelectedDigitPanel>())
{
    ui->setupUi(this);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (QLabel* value : {ui->DigitDecValue, ui->DigitHexValue, ui->DigitBinValue})
        value->setFont(fixed);
    connect(ui->DigitDecodeCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (document_)
            document_->setDecodeAt(position_, on);
    });
}

SelectedDigitPanel::~SelectedDigitPanel() = default;

void SelectedDigitPanel::setDocument(DisplayDocument* document)
{
    document_ = document;
    // What it shows: a digit of the frame shown, as the layout places it.
    connect(document, &DisplayDocument::changed, this, [this](const DisplayDocument::Change& change) {
        if (change.Has(DisplayDocument::Change::Current) || change.Has(DisplayDocument::Change::Layout))
            refresh();
    });
    refresh();
}

void SelectedDigitPanel::showPosition(int position)
{
    position_ = position;
    refresh();
}

void SelectedDigitPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        if (document_)
            refresh();
    }
    QGroupBox::changeEvent(event);
}

void SelectedDigitPanel::refresh()
{
    const quorvel::DisplayLayout& layout = document_->design().layout;
    const std::optional<quorvel::ShownDigit> digit = quorvel::DescribeShownDigit(document_->shown(), layout, position_);
    const QSignalBlocker blocker(ui->DigitDecodeCheck);
    if (!digit) {
        ui->DigitPlaceLabel->setText(tr("Выберите разряд щелчком, затем стрелками; A–G и «.» включают сегменты."));
        for (QLabel* label :
             {ui->DigitDecValue, ui->DigitHexValue, ui->DigitBinValue, ui->DigitCharacterLabel, ui->DigitCodeBLabel})
            label->clear();
        ui->DigitDecodeCheck->setChecked(false);
        ui->DigitDecodeCheck->setEnabled(false);
        return;
    }
    const quorvel::DigitPlace& place = digit->place;
    const std::uint8_t byte = digit->byte;
    QString where = layout.commonAnode ? tr("Разряд %1 из %2: драйвер %3, бит D%4 регистров 1–8")
                                             .arg(position_)
                                             .arg(layout.Positions())
                                             .arg(place.driver)
                                             .arg(place.bit)
                                       : tr("Разряд %1 из %2: драйвер %3, регистр %4 (DIG%5)")
                                             .arg(position_)
                                             .arg(layout.Positions())
                                             .arg(place.driver)
                                             .arg(place.digitRegister)
                                             .arg(place.digitRegister - 1);
    if (document_->frame().customDigits.count(position_))
        where += tr(" — нарисован вручную");
    ui->DigitPlaceLabel->setText(where);
    ui->DigitDecValue->setText(QString::number(byte));
    ui->DigitHexValue->setText(QStringLiteral("%1").arg(int{byte}, 2, 16, QLatin1Char('0')).toUpper());
    ui->DigitBinValue->setText(QStringLiteral("%1").arg(int{byte}, 8, 2, QLatin1Char('0')));
    ui->DigitCharacterLabel->setText(tr("Знак: %1").arg(quorvel::GlyphDescription(digit->segments)));
    ui->DigitCodeBLabel->setText(tr("В режиме Code B: %1").arg(quorvel::CodeBDescription(byte)));

    ui->DigitDecodeCheck->setChecked(digit->decoded);
    ui->DigitDecodeCheck->setEnabled(layout.decode.kind == quorvel::Decode::Kind::Positions);
}
