#include "OutputTabWidget.h"

#include "DisplayDocument.h"
#include "InterfaceLanguage.h"
#include "RegisterTableModel.h"
#include "display/module_type.h"
#include "output/output_format.h"
#include "workbench/output_policy.h"

#include <QClipboard>
#include <QEvent>
#include <QFontDatabase>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTextDocument>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// A text edit lays out at most this much of a text: the rest of a sketch of
// thousands of frames is copied or saved whole, not shown.
constexpr qsizetype kShownCharacters = 256 * 1024;
// The code's width that shows whole, without scrolling: the lines of an
// Arduino sketch or a C array, as most editors keep them.
constexpr int kCodeColumns = 80;

QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The object names of a format's text and button: OutputHex, CopyHex.
QString ObjectName(const char* kind, const quorvel::OutputFormat& format)
{
    QString name = FromView(format.name);
    name[0] = name[0].toUpper();
    return QLatin1String(kind) + name;
}

}  // namespace

OutputTabWidget::OutputTabWidget(QWidget* parent)
    : QTabWidget(parent)
    , registerTable_(new QTableView)
    , registers_(new RegisterTableModel(this))
    , registerOrder_(new QLabel)
    , settle_(new QTimer(this))
    , aside_(new QFutureWatcher<QString>(this))
{
    connect(aside_, &QFutureWatcher<QString>::finished, this, &OutputTabWidget::writtenAside);
    // Once a burst of edits has settled.
    settle_->setSingleShot(true);
    settle_->setInterval(quorvel::kOutputSettleMilliseconds);
    connect(settle_, &QTimer::timeout, this, &OutputTabWidget::showCurrent);

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    auto* registersPage = new QWidget;
    registersPage->setObjectName(QStringLiteral("RegistersTab"));
    auto* registersLayout = new QVBoxLayout(registersPage);
    registerTable_->setObjectName(QStringLiteral("RegisterTable"));
    registerTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    registerTable_->setModel(registers_);
    registerTable_->setFont(fixed);
    // Sized to their contents once per shape of the chain: resizing on
    // every change would measure every cell on every keystroke.
    connect(registers_, &QAbstractItemModel::modelReset, registerTable_, &QTableView::resizeColumnsToContents);
    registerTable_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    registerTable_->verticalHeader()->setDefaultSectionSize(registerTable_->fontMetrics().height() + 4);
    // The headings take two lines ("01" over "DIG0"), so that every register
    // of a driver fits the table's width at the window's first size.
    registerTable_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    registerOrder_->setObjectName(QStringLiteral("RegisterOrderLabel"));
    registerOrder_->setWordWrap(true);
    registersLayout->addWidget(registerOrder_);
    registersLayout->addWidget(registerTable_);
    addTab(registersPage, QString());

    for (const quorvel::OutputFormat* format : quorvel::OutputFormatsAsTabs()) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        auto* text = new QPlainTextEdit(page);
        text->setObjectName(ObjectName("Output", *format));
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        text->setFont(fixed);
        // A line of 80 columns shows whole: the tabs ask for that width.
        text->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(kCodeColumns, QLatin1Char('0'))) +
                              2 * text->frameWidth() + 2 * static_cast<int>(text->document()->documentMargin()) +
                              text->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
        auto* row = new QHBoxLayout;
        auto* about = new QLabel(page);
        about->setWordWrap(true);
        auto* copy = new QPushButton(page);
        copy->setObjectName(ObjectName("Copy", *format));
        row->addWidget(about, 1);
        row->addWidget(copy);
        layout->addWidget(text);
        layout->addLayout(row);
        addTab(page, TabTitle(*format));
        const std::size_t index = outputs_.size();
        connect(copy, &QPushButton::clicked, this,
                [this, index] { this->copy(*outputs_[index].format, textOf(outputs_[index])); });
        outputs_.push_back({format, text, copy, about, {}});
    }
    connect(this, &QTabWidget::currentChanged, this, &OutputTabWidget::showCurrent);

    // Alt+1 … Alt+9 pick the tabs, from anywhere in the window.
    for (int tab = 0; tab < count() && tab < 9; ++tab) {
        const QKeySequence keys(Qt::ALT | static_cast<Qt::Key>(Qt::Key_1 + tab));
        auto* pick = new QShortcut(keys, this);
        pick->setContext(Qt::WindowShortcut);
        connect(pick, &QShortcut::activated, this, [this, tab] { setCurrentIndex(tab); });
        setTabToolTip(tab, keys.toString(QKeySequence::NativeText));
    }
    retranslate();
}

void OutputTabWidget::setDocument(DisplayDocument* document)
{
    document_ = document;
    connect(document, &DisplayDocument::changed, this, &OutputTabWidget::documentChanged);
    DisplayDocument::Change all;
    all.parts = DisplayDocument::Change::Frames | DisplayDocument::Change::Current | DisplayDocument::Change::Layout;
    documentChanged(all);
    flush();
}

QString OutputTabWidget::currentCode()
{
    flush();
    // The register table's tab copies its digit registers in hex.
    const int tab = currentIndex() - 1;
    const quorvel::OutputFormat* format
        = tab < 0 ? quorvel::FindOutputFormat("hex") : outputs_[static_cast<std::size_t>(tab)].format;
    for (Output& output : outputs_)
        if (output.format == format)
            return textOf(output);
    return {};
}

void OutputTabWidget::flush()
{
    settle_->stop();
    if (document_)
        showCurrent();
}

void OutputTabWidget::copyCurrent()
{
    const int tab = currentIndex() - 1;
    const quorvel::OutputFormat* format
        = tab < 0 ? quorvel::FindOutputFormat("hex") : outputs_[static_cast<std::size_t>(tab)].format;
    copy(*format, currentCode());
}

void OutputTabWidget::copy(const quorvel::OutputFormat& format, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    // Rows of digit registers are told in bytes, other code in lines.
    const quorvel::DisplayLayout& layout = document_->design().layout;
    const QString title = TabTitle(format);
    if (format.writeFrames && !document_->shown().image.empty())
        emit copied(tr("%1, %2 × %3 байт").arg(title).arg(layout.drivers).arg(layout.DigitRegisters()));
    else
        emit copied(tr("%1, строк: %2").arg(title).arg(text.count(QLatin1Char('\n'))));
}

void OutputTabWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QTabWidget::changeEvent(event);
}

void OutputTabWidget::retranslate()
{
    setTabText(0, tr("Регистры"));
    const bool english = quorvel::CurrentInterfaceLanguage() == quorvel::InterfaceLanguage::English;
    for (Output& output : outputs_) {
        setTabText(indexOf(output.text->parentWidget()), TabTitle(*output.format));
        const QString about = FromView(english ? output.format->aboutEnglish : output.format->aboutRussian);
        output.text->setToolTip(about);
        output.about->setText(about);
        output.copy->setText(tr("Копировать"));
    }
    registers_->retranslate();
    registerTable_->resizeColumnsToContents();
    if (document_)
        showRegisterOrder();
}

QString OutputTabWidget::TabTitle(const quorvel::OutputFormat& format)
{
    // By the format's name; acronyms, languages and boards (SPI, HEX, C,
    // Arduino, MicroPython, PBM) read the same in both languages.
    if (format.name == "sketch")
        return tr("Скетч");
    return FromView(format.title);
}

QString OutputTabWidget::MatrixRegisterOrder(const quorvel::DisplayLayout& layout)
{
    const quorvel::ModuleType type = *layout.matrix;
    const quorvel::RegisterOnePlace one = quorvel::RegisterOneOf(type);
    const QString first = one.row ? (one.atStart ? tr("верхняя строка") : tr("нижняя строка"))
                                  : (one.atStart ? tr("левый столбец") : tr("правый столбец"));
    const QString bit = one.row ? (one.d7AtStart ? tr("левая точка") : tr("правая точка"))
                                : (one.d7AtStart ? tr("верхняя точка") : tr("нижняя точка"));
    const QString rows = layout.chainOrder == quorvel::ChainOrder::FirstDriverLeftmost
        ? tr("Строки — драйверы по цепочке: драйвер 0 (его DIN у микроконтроллера) — левый модуль верхнего ряда")
        : tr("Строки — драйверы по цепочке: драйвер 0 (его DIN у микроконтроллера) — правый модуль верхнего ряда");
    const std::string_view name = quorvel::NameOf(type);
    return rows + QStringLiteral("; ") +
           tr("столбцы — регистры 1…8: на модуле %1 регистр 1 — %2, его бит D7 — %3")
               .arg(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())), first, bit) +
           QLatin1Char('.');
}

void OutputTabWidget::showRegisterOrder()
{
    // The table runs as the chain and the registers do, not as the display
    // reads: say which way.
    const quorvel::DisplayLayout& layout = document_->design().layout;
    if (layout.IsMatrix()) {
        registerOrder_->setText(MatrixRegisterOrder(layout));
        return;
    }
    const QString columns = layout.commonAnode
        ? tr("столбцы — регистры: DIG0…DIG7 держат сегменты A…G и точку всех разрядов модуля")
        : layout.digitOrder == quorvel::DigitOrder::RightmostFirst
        ? tr("столбцы — регистры: DIG0 — правый разряд модуля, DIG%1 — левый").arg(layout.digitsPerDriver - 1)
        : tr("столбцы — регистры: DIG0 — левый разряд модуля, DIG%1 — правый").arg(layout.digitsPerDriver - 1);
    const QString rows = layout.chainOrder == quorvel::ChainOrder::FirstDriverLeftmost
        ? tr("Строки — драйверы по цепочке: драйвер 0 (его DIN у микроконтроллера) — левый модуль")
        : tr("Строки — драйверы по цепочке: драйвер 0 (его DIN у микроконтроллера) — правый модуль");
    registerOrder_->setText(rows + QStringLiteral("; ") + columns + QLatin1Char('.'));
}

void OutputTabWidget::documentChanged(const DisplayDocument::Change& change)
{
    // Which tabs there are and the table's line on its order are settled
    // at once; the texts wait for the edits to settle, and then only the
    // shown tab's is written. A text goes stale only when the change is one
    // it writes (the core's rule): the frame shown, or for a program every
    // frame.
    using Change = DisplayDocument::Change;
    bool stale = false;
    if (change.Has(Change::Layout)) {
        const quorvel::DisplayLayout& layout = document_->design().layout;
        showRegisterOrder();
        for (Output& output : outputs_)
            // Only the formats this kind of display has (a matrix's picture).
            setTabVisible(indexOf(output.text->parentWidget()), quorvel::FormatFits(*output.format, layout));
    }
    if (change.Has(Change::Current) || change.Has(Change::Layout)) {
        registersStale_ = true;
        stale = true;
    }
    for (Output& output : outputs_)
        if (quorvel::OutputStale(change, *output.format)) {
            output.stale = true;
            ++output.version;
            stale = true;
        }
    if (stale && !settle_->isActive())
        settle_->start();
}

const QString& OutputTabWidget::textOf(Output& output)
{
    if (!output.stale)
        return output.latest;
    const quorvel::ShownFrame& shown = document_->shown();
    const quorvel::DisplayDesign& design = document_->design();
    if (shown.image.empty() || !quorvel::FormatFits(*output.format, design.layout))
        output.latest.clear();
    else if (output.format->name == "sketch" && !document_->sketchTooBig().isEmpty())
        // A sketch too big for the board is not written: why, in its place.
        output.latest = document_->sketchTooBig();
    else if (output.format->writeDesign)
        // A whole-design format (the sketch) runs every frame through the chips.
        output.latest = QString::fromStdString(
            output.format->writeDesign(document_->playedFrames(), design.layout));
    else
        output.latest = QString::fromStdString(output.format->write(shown.image, design.layout));
    output.stale = false;
    output.shown = false;
    emit tabMade(indexOf(output.text->parentWidget()));
    return output.latest;
}

void OutputTabWidget::showCurrent()
{
    if (!document_)
        return;
    QWidget* page = currentWidget();
    if (page == registerTable_->parentWidget()) {
        if (registersStale_) {
            registers_->setImage(document_->shown().image, document_->design().layout);
            registersStale_ = false;
            emit tabMade(currentIndex());
        }
        return;
    }
    // A text edit takes its text only when its tab is shown, as laying out
    // a text costs more than formatting it.
    for (std::size_t i = 0; i < outputs_.size(); ++i) {
        Output& output = outputs_[i];
        if (output.text->parentWidget() != page)
            continue;
        if (output.stale && writesAside(output))
            writeAside(i);
        else
            showText(output);
    }
}

void OutputTabWidget::showText(Output& output)
{
    const QString& text = textOf(output);
    if (output.shown)
        return;
    output.shown = true;
    if (text.size() <= kShownCharacters) {
        output.text->setPlainText(text);
        return;
    }
    const qsizetype cut = text.lastIndexOf(QLatin1Char('\n'), kShownCharacters) + 1;
    output.text->setPlainText(text.left(cut) + QStringLiteral("…\n") +
                              tr("(показано %1 КБ из %2 КБ; «Копировать» копирует весь текст)")
                                  .arg(cut / 1024)
                                  .arg(text.size() / 1024));
}

bool OutputTabWidget::writesAside(const Output& output) const
{
    // Counted in the frames played: a scrolling text's every step.
    return quorvel::WritesAside(*output.format, document_->session().StepCount()) &&
           !(output.format->name == "sketch" && !document_->sketchTooBig().isEmpty()) &&
           quorvel::FormatFits(*output.format, document_->design().layout) && !document_->shown().image.empty();
}

void OutputTabWidget::writeAside(std::size_t index)
{
    // One at a time: when it is done, the newest design is written next.
    if (aside_->isRunning())
        return;
    const quorvel::DisplayDesign& design = document_->design();
    asideOutput_ = index;
    asideVersion_ = outputs_[index].version;
    aside_->setFuture(QtConcurrent::run(
        [format = outputs_[index].format, frames = document_->playedFrames(), layout = design.layout] {
            return QString::fromStdString(format->writeDesign(frames, layout));
        }));
}

void OutputTabWidget::writtenAside()
{
    Output& output = outputs_[asideOutput_];
    if (asideVersion_ == output.version && output.stale) {
        output.latest = aside_->result();
        output.stale = false;
        output.shown = false;
        emit tabMade(indexOf(output.text->parentWidget()));
    }
    // The design changed meanwhile: the shown tab is written again.
    showCurrent();
}
