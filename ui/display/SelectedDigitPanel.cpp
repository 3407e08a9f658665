/*
 * Shows the core's description of one digit and lets the user switch its Code B decoding. The
 * panel keeps only a position and a pointer to the document; refresh asks for the whole
 * description anew after a new position, a relevant document change or a language change. The
 * check box goes the other way, into the document. setDocument must come before showPosition,
 * since refresh uses the document unchecked.
 */
#include "SelectedDigitPanel.h"
#include "ui_SelectedDigitPanel.h"

#include "DisplayDocument.h"
#include "InterfaceLanguage.h"
#include "workbench/selected_digit.h"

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

// Defined here, where the generated Ui class is complete, as unique_ptr needs to delete it.
SelectedDigitPanel::~SelectedDigitPanel() = default;

// The document must not be null: both connect and the refresh at the end use it at once.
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
        // This puts the form's own texts back, so the digit's description has to be written after
        // it.
        ui->retranslateUi(this);
        if (document_)
            refresh();
    }
    QGroupBox::changeEvent(event);
}

void SelectedDigitPanel::refresh()
{
    const quorvel::SelectedDigit digit = quorvel::DescribeSelectedDigit(
        document_->shown(), document_->design().layout, document_->frame(), position_, quorvel::CurrentCoreLanguage());
    // setChecked emits toggled when the state changes, and the constructor's handler would then
    // write the value into the document as if the user had clicked.
    const QSignalBlocker blocker(ui->DigitDecodeCheck);
    ui->DigitPlaceLabel->setText(QString::fromStdString(digit.place));
    ui->DigitDecValue->setText(QString::fromStdString(digit.dec));
    ui->DigitHexValue->setText(QString::fromStdString(digit.hex));
    ui->DigitBinValue->setText(QString::fromStdString(digit.bin));
    ui->DigitCharacterLabel->setText(QString::fromStdString(digit.character));
    ui->DigitCodeBLabel->setText(QString::fromStdString(digit.codeB));
    ui->DigitDecodeCheck->setChecked(digit.decoded);
    ui->DigitDecodeCheck->setEnabled(digit.canSetCodeB);
}
