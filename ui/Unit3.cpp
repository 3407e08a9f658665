/*
 * Edits a display design as undoable snapshots of the whole design and redraws the window from the
 * current one. An edit copies design_, alters the copy and hands it to change(), which fits it to
 * the display, ignores it if nothing differs and otherwise pushes a DesignCommand that calls back
 * apply(). apply() replaces design_ and frame_ and runs refresh(), which first writes the controls
 * with their signals blocked and then simulates the current frame into shown_. The display, the
 * outputs, the connection panel and the selected digit's values are all filled from shown_.
 * Loading a design and moving between frames go around the undo stack.
 */
#include "Unit3.h"
#include "ConnectionPanel.h"
#include "ui_Unit3.h"

#include "DesignCommand.h"
#include "DigitDescription.h"
#include "DigitWidget.h"
#include "DisplayView.h"
#include "ErrorDisplay.h"
#include "RegisterTableModel.h"
#include "TextMarks.h"
#include "WindowFont.h"
#include "InterfaceLanguage.h"
#include "output/output_format.h"
#include "display/segment_font.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>

using quorvel::DisplayDesign;
using quorvel::DisplayLayout;
using quorvel::Frame;

namespace {

// The window's name in titles and message boxes.
QString WindowName()
{
    return TForm3::tr("Индикатор целиком");
}

// An output format's tab, in the interface language: its line under the
// text, and the object names of its text and button (OutputHex, CopyHex).
QString AboutOutput(const quorvel::OutputFormat& format)
{
    const std::string_view about = quorvel::CurrentInterfaceLanguage() == quorvel::InterfaceLanguage::English
        ? format.aboutEnglish
        : format.aboutRussian;
    return QString::fromUtf8(about.data(), static_cast<qsizetype>(about.size()));
}

QString OutputObjectName(const char* kind, const quorvel::OutputFormat& format)
{
    // The format's name must have at least one character, because its first one is rewritten in
    // upper case.
    QString name = QString::fromLatin1(format.name.data(), static_cast<qsizetype>(format.name.size()));
    name[0] = name[0].toUpper();
    return QLatin1String(kind) + name;
}

QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// Settings that make no sense together are settled: Code B decoding needs
// the driver's own wiring and a common cathode, and positions past the
// display's end are dropped.
void FitToDisplay(DisplayDesign& design)
{
    DisplayLayout& layout = design.layout;
    // Assigning an empty value resets both the decode kind and its list of positions.
    if (!layout.wiring.IsDriverOrder() || layout.commonAnode)
        layout.decode = {};
    const int positions = layout.Positions();
    auto& decoded = layout.decode.positions;
    // With 16 positions, 15 stays and 16 goes.
    decoded.erase(std::remove_if(decoded.begin(), decoded.end(), [positions](int p) { return p >= positions; }),
                  decoded.end());
    // The map is sorted by position, so lower_bound finds the first key past the end and the rest
    // is cut in one go. Drawn digits lost by shrinking the display come back with undo, since the
    // step keeps the earlier design whole.
    for (Frame& frame : design.frames)
        frame.customDigits.erase(frame.customDigits.lower_bound(positions), frame.customDigits.end());
}

QString PositionList(const std::map<int, std::uint8_t>& digits)
{
    constexpr int kShown = 12;
    QStringList list;
    for (const auto& [position, pattern] : digits) {
        // The check runs before a number is added, so exactly 12 digits are listed without a tail,
        // while 15 digits give 12 numbers and then the total of 15.
        if (list.size() == kShown) {
            list << TForm3::tr("… (всего %1)").arg(digits.size());
            break;
        }
        list << QString::number(position);
    }
    return list.join(QStringLiteral(", "));
}

QString FrameTitle(int index, const Frame& frame)
{
    // The text is put in last: a "%1" typed by the user is then shown as it is and not taken for a
    // placeholder.
    QString title = QStringLiteral("%1.  %2").arg(index + 1).arg(FromUtf8(frame.text));
    if (!frame.customDigits.empty())
        title += QStringLiteral("  ✎");
    return title;
}

}  // namespace

// The destructor sets this back to null if it points at the window being destroyed, so a null test
// is enough to tell whether the window exists.
TForm3* Form3 = nullptr;

// The order matters at the end: translateOwnTexts() and setDesign() run last because they write to
// the register model, the output tabs, the connection panel and the problem label, which must
// exist by then. setDesign() also puts in the first frame, which the refresh methods index without
// checking.
TForm3::TForm3(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::TForm3>())
{
    ui->setupUi(this);
    // The editor alone ends the program; closing this window hides it.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(quorvel::WindowFont());
    // Extra width goes to the first pane, and the side pane keeps its size.
    ui->MainSplitter->setStretchFactor(0, 1);
    ui->MainSplitter->setStretchFactor(1, 0);
    ui->DisplaySplitter->setStretchFactor(0, 3);
    ui->DisplaySplitter->setStretchFactor(1, 2);

    undo_ = new QUndoStack(this);
    // Undo and redo name the step they take back or again.
    undoAction_ = new QAction(this);
    undoAction_->setObjectName(QStringLiteral("UndoAction"));
    undoAction_->setShortcuts(QKeySequence::Undo);
    undoAction_->setEnabled(false);
    connect(undoAction_, &QAction::triggered, undo_, &QUndoStack::undo);
    connect(undo_, &QUndoStack::canUndoChanged, undoAction_, &QAction::setEnabled);
    connect(undo_, &QUndoStack::undoTextChanged, this, &TForm3::refreshUndoTexts);
    redoAction_ = new QAction(this);
    redoAction_->setObjectName(QStringLiteral("RedoAction"));
    // Both key pairs are given outright, so they work whatever the platform's own redo key is.
    // eventFilter() keeps the text line from taking them first.
    redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redoAction_->setEnabled(false);
    connect(redoAction_, &QAction::triggered, undo_, &QUndoStack::redo);
    connect(undo_, &QUndoStack::canRedoChanged, redoAction_, &QAction::setEnabled);
    connect(undo_, &QUndoStack::redoTextChanged, this, &TForm3::refreshUndoTexts);
    // value(0) gives null for an empty menu, and inserting before null appends, so the same calls
    // work in both cases.
    QAction* firstEdit = ui->EditMenu->actions().value(0);
    ui->EditMenu->insertActions(firstEdit, {undoAction_, redoAction_});
    ui->EditMenu->insertSeparator(firstEdit);
    ui->MainToolBar->addAction(undoAction_);
    ui->MainToolBar->addAction(redoAction_);
    ui->MainToolBar->addSeparator();
    ui->MainToolBar->addAction(ui->AddFrameAction);
    ui->MainToolBar->addAction(ui->PlayAction);
    connect(undo_, &QUndoStack::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });
    // The text line's own undo would undo only its text: the window's undo
    // covers it and everything else.
    ui->TextEdit->installEventFilter(this);

    // The display.
    ui->DisplayScroll->setFrameShape(QFrame::NoFrame);
    connect(ui->Display, &DisplayView::segmentClicked, this,
            quorvel::Guarded<int, int>([this](int position, int bit) { clickSegment(position, bit); }));
    // The selection is not part of the design: moving it makes no undo step and redraws just the
    // digit's own values.
    connect(ui->Display, &DisplayView::positionSelected, this, [this](int) { refreshSelectedDigit(); });
    // textEdited comes from the user's typing and not from setText(), which is why
    // refreshControls() can set this line without blocking its signals.
    connect(ui->TextEdit, &QLineEdit::textEdited, this, quorvel::Guarded<const QString&>([this](const QString& text) { typeText(text); }));
    connect(ui->ClearCustomButton, &QPushButton::clicked, this, [this] { clearCustomDigits(); });
    connect(ui->ClearCustomAction, &QAction::triggered, this, [this] { clearCustomDigits(); });
    connect(ui->DigitDecodeCheck, &QCheckBox::toggled, this, [this](bool on) { toggleDecodeOfSelected(on); });
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (QLabel* value : {ui->DigitDecValue, ui->DigitHexValue, ui->DigitBinValue})
        value->setFont(fixed);

    // The layout panel.
    ui->WiringPicture->setEditable(false);
    // A step's name is passed as a function, not as finished text, so that translateOwnTexts() can
    // have it made again in another language. The same holds for the other steps below.
    connect(ui->DriversSpin, &QSpinBox::valueChanged, this, [this](int n) {
        changeLayout([n] { return tr("Драйверов: %1").arg(n); }, [n](DisplayLayout& l) { l.drivers = n; });
    });
    connect(ui->DigitsSpin, &QSpinBox::valueChanged, this, [this](int n) {
        changeLayout([n] { return tr("Разрядов на драйвер: %1").arg(n); },
                     [n](DisplayLayout& l) { l.digitsPerDriver = n; });
    });
    // Index 0 is the rightmost-first order here, and refreshControls() maps it back the same way.
    // Items reordered in the form must be reordered in both places, for the two combos that follow
    // as well.
    connect(ui->DigitOrderCombo, &QComboBox::currentIndexChanged, this, [this](int i) {
        changeLayout([] { return tr("Порядок разрядов"); },
                     [i](DisplayLayout& l) {
                         l.digitOrder
                             = i == 0 ? quorvel::DigitOrder::RightmostFirst : quorvel::DigitOrder::LeftmostFirst;
                     });
    });
    connect(ui->ChainOrderCombo, &QComboBox::currentIndexChanged, this, [this](int i) {
        changeLayout([] { return tr("Порядок цепочки"); },
                     [i](DisplayLayout& l) {
                         l.chainOrder = i == 0 ? quorvel::ChainOrder::FirstDriverLeftmost
                                               : quorvel::ChainOrder::FirstDriverRightmost;
                     });
    });
    connect(ui->AlignmentCombo, &QComboBox::currentIndexChanged, this, [this](int i) {
        changeLayout(
            [] { return tr("Выравнивание"); },
            [i](DisplayLayout& l) { l.alignment = i == 0 ? quorvel::Alignment::Left : quorvel::Alignment::Right; });
    });
    // This fires on each keystroke as well as on a pick from the list, so setWiringText() has to
    // cope with half-typed names.
    connect(ui->WiringCombo, &QComboBox::currentTextChanged, this, [this](const QString& text) { setWiringText(text); });
    connect(ui->CommonAnodeCheck, &QCheckBox::toggled, this, [this](bool on) {
        changeLayout([on] { return on ? tr("Общий анод") : tr("Общий катод"); },
                     [on](DisplayLayout& l) { l.commonAnode = on; });
    });
    connect(ui->DecodeCombo, &QComboBox::currentIndexChanged, this, [this](int i) {
        changeLayout([] { return tr("Декодер Code B"); },
                     [i](DisplayLayout& l) {
                         // refreshControls() turns the kind back into an index with a plain cast,
                         // so the enum's values must stay 0, 1 and 2 in this order.
                         l.decode.kind = i == 0 ? quorvel::Decode::Kind::None
                             : i == 1           ? quorvel::Decode::Kind::Auto
                                                : quorvel::Decode::Kind::Positions;
                         // The list means something for the Positions kind alone. Dropped here, it
                         // starts empty when the user comes back to that kind.
                         if (l.decode.kind != quorvel::Decode::Kind::Positions)
                             l.decode.positions.clear();
                     });
    });
    connect(ui->IntensitySpin, &QSpinBox::valueChanged, this, [this](int n) {
        changeLayout([n] { return tr("Яркость: %1").arg(n); }, [n](DisplayLayout& l) { l.intensity = n; });
    });

    // The outputs.
    registers_ = new RegisterTableModel(this);
    ui->RegisterTable->setModel(registers_);
    ui->RegisterTable->setFont(fixed);
    // Sized to their contents once per shape of the chain: resizing on
    // every change would measure every cell on every keystroke.
    connect(registers_, &QAbstractItemModel::modelReset, ui->RegisterTable, &QTableView::resizeColumnsToContents);
    ui->RegisterTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->RegisterTable->verticalHeader()->setDefaultSectionSize(ui->RegisterTable->fontMetrics().height() + 4);
    // The form already holds the register table as the first tab, so outputs_[0] sits on tab 1.
    // copyCurrentOutput() relies on that shift by one.
    for (const quorvel::OutputFormat* format : quorvel::OutputFormatsAsTabs()) {
        auto* page = new QWidget(ui->OutputTabs);
        auto* layout = new QVBoxLayout(page);
        auto* text = new QPlainTextEdit(page);
        text->setObjectName(OutputObjectName("Output", *format));
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        text->setFont(fixed);
        auto* row = new QHBoxLayout;
        auto* about = new QLabel(page);
        about->setWordWrap(true);
        auto* copy = new QPushButton(page);
        copy->setObjectName(OutputObjectName("Copy", *format));
        row->addWidget(about, 1);
        row->addWidget(copy);
        layout->addWidget(text);
        layout->addLayout(row);
        ui->OutputTabs->addTab(page, QString::fromUtf8(format->title.data(), static_cast<qsizetype>(format->title.size())));
        // The button keeps an index and not a reference, because outputs_ may move its elements as
        // later formats are added.
        const std::size_t index = outputs_.size();
        connect(copy, &QPushButton::clicked, this, [this, index] { QGuiApplication::clipboard()->setText(outputs_[index].latest); });
        outputs_.push_back({format, text, copy, about, {}});
    }
    connect(ui->OutputTabs, &QTabWidget::currentChanged, this, [this] { showCurrentOutput(); });
    // Live preview on real chips, below the layout and the frames.
    connection_ = new ConnectionPanel(ui->SidePane);
    ui->SidePaneLayout->addWidget(connection_);

    // Alt+1 … Alt+6 pick the tabs, from anywhere in the window.
    for (int tab = 0; tab < ui->OutputTabs->count() && tab < 9; ++tab) {
        const QKeySequence keys(Qt::ALT | static_cast<Qt::Key>(Qt::Key_1 + tab));
        auto* pick = new QShortcut(keys, this);
        connect(pick, &QShortcut::activated, this, [this, tab] { ui->OutputTabs->setCurrentIndex(tab); });
        ui->OutputTabs->setTabToolTip(tab, keys.toString(QKeySequence::NativeText));
    }
    connect(ui->CopyCodeAction, &QAction::triggered, this, [this] { copyCurrentOutput(); });
    connect(ui->CopyFramesAction, &QAction::triggered, this,
            quorvel::Guarded([this] { QGuiApplication::clipboard()->setText(framesAsC()); }));

    // Frames.
    ui->AddFrameButton->setDefaultAction(ui->AddFrameAction);
    ui->DuplicateFrameButton->setDefaultAction(ui->DuplicateFrameAction);
    ui->DeleteFrameButton->setDefaultAction(ui->DeleteFrameAction);
    ui->FrameUpButton->setDefaultAction(ui->FrameUpAction);
    ui->FrameDownButton->setDefaultAction(ui->FrameDownAction);
    ui->PlayButton->setDefaultAction(ui->PlayAction);
    // Without keyboard tracking the value arrives once typing is finished, so entering a number of
    // several digits makes one undo step, not one per digit.
    ui->IntervalSpin->setKeyboardTracking(false);
    connect(ui->AddFrameAction, &QAction::triggered, this, [this] { addFrame(); });
    connect(ui->DuplicateFrameAction, &QAction::triggered, this, [this] { duplicateFrame(); });
    connect(ui->DeleteFrameAction, &QAction::triggered, this, [this] { deleteFrame(); });
    connect(ui->FrameUpAction, &QAction::triggered, this, [this] { moveFrame(-1); });
    connect(ui->FrameDownAction, &QAction::triggered, this, [this] { moveFrame(+1); });
    connect(ui->PreviousFrameAction, &QAction::triggered, this, [this] { stepFrame(-1); });
    connect(ui->NextFrameAction, &QAction::triggered, this, [this] { stepFrame(+1); });
    connect(ui->PlayAction, &QAction::toggled, this, [this](bool on) { setPlaying(on); });
    // The row is -1 when the list has no current item, and that must not be taken for a frame.
    connect(ui->FrameList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            setCurrentFrame(row);
    });
    // The interval belongs to the design, so changing it is an undoable step that marks the design
    // as modified, unlike starting or stopping the player.
    connect(ui->IntervalSpin, &QSpinBox::valueChanged, this, [this](int ms) {
        DisplayDesign next = design_;
        next.frameMilliseconds = ms;
        change([ms] { return tr("Интервал: %1 мс").arg(ms); }, next, frame_);
    });
    player_ = new QTimer(this);
    connect(player_, &QTimer::timeout, this, [this] { stepFrame(+1); });
    connect(ui->ExportFramesButton, &QPushButton::clicked, ui->ExportFramesAction, &QAction::trigger);

    // Files.
    connect(ui->NewAction, &QAction::triggered, this, [this] { newDesign(); });
    connect(ui->OpenAction, &QAction::triggered, this, [this] { openFromDialog(); });
    connect(ui->SaveAction, &QAction::triggered, this, [this] { saveDesign(); });
    connect(ui->SaveAsAction, &QAction::triggered, this, [this] { saveAsFromDialog(); });
    connect(ui->ExportFramesAction, &QAction::triggered, this, quorvel::Guarded([this] { exportFramesFromDialog(); }));
    // Closing through the menu takes the same way as the window's own button, so closeEvent() gets
    // to ask about unsaved changes.
    connect(ui->CloseAction, &QAction::triggered, this, &QWidget::close);

    auto* problem = new QLabel(this);
    // setWiringText() and refreshDisplay() look the label up by this name and use the result
    // unchecked, so the name must be the same in all three places.
    problem->setObjectName(QStringLiteral("ProblemLabel"));
    // Messages can quote characters from the user's text. As plain text, something like "<" is
    // shown and not read as markup.
    problem->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(problem, 1);

    translateOwnTexts();
    setDesign(DisplayDesign{});
    ui->TextEdit->setFocus(Qt::OtherFocusReason);
}

// Sets the texts that the form file does not hold: those of the output tabs, the register headers
// and the undo steps. It runs once in the constructor and again on each language change.
void TForm3::translateOwnTexts()
{
    for (std::size_t i = 0; i < outputs_.size(); ++i) {
        const QString about = AboutOutput(*outputs_[i].format);
        outputs_[i].text->setToolTip(about);
        outputs_[i].about->setText(about);
        outputs_[i].copy->setText(tr("Копировать"));
    }
    registers_->retranslate();
    // Retranslating is no model reset, so the resize tied to modelReset does not happen by itself,
    // yet the headers may now be wider or narrower.
    ui->RegisterTable->resizeColumnsToContents();
    // The steps already taken are named again. The stack holds only our
    // own commands.
    for (int i = 0; i < undo_->count(); ++i)
        static_cast<DesignCommand*>(const_cast<QUndoCommand*>(undo_->command(i)))->retranslate();
    // The stack does not report a change in the text of a command it already holds, so the menu is
    // brought up to date by hand.
    refreshUndoTexts();
}

void TForm3::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form's own texts come first and refresh() last, so that labels, captions and the
        // title, which are built from the design with tr(), are made anew in the new language and
        // not overwritten.
        ui->retranslateUi(this);
        translateOwnTexts();
        refresh();
    }
    QMainWindow::changeEvent(event);
}

TForm3::~TForm3()
{
    // The undo stack empties itself as it goes, after this window's own
    // part is gone: it must not tell this window any more.
    undo_->disconnect(this);
    if (Form3 == this)
        Form3 = nullptr;
}

// ---- the design ----

void TForm3::setDesign(const DisplayDesign& design)
{
    // Replaces the document outright and not as an undo step. The stack is emptied and the path
    // forgotten, so the result counts as new and unmodified; a caller that has a path sets it
    // afterwards, as openDesign() does.
    setPlaying(false);
    design_ = design;
    // There must be at least one frame from here on: the code reads frames[frame_] without
    // checking.
    if (design_.frames.empty())
        design_.frames.emplace_back();
    if (design_.layout.drivers < 1)  // "as few as the text needs" is for the command line
        design_.layout.drivers = 1;
    // This design does not pass through change(), so it has to be fitted here.
    FitToDisplay(design_);
    frame_ = 0;
    path_.clear();
    // The old steps hold states of the previous design. If they stayed, one undo would bring that
    // design back under the new one.
    undo_->clear();
    refresh();
}

void TForm3::setCurrentFrame(int frame)
{
    // Out-of-range numbers go to the nearest frame. Switching frames makes no undo step, but each
    // later step records the frame it was made in, so undo also returns to that frame.
    frame = std::clamp(frame, 0, static_cast<int>(design_.frames.size()) - 1);
    if (frame == frame_)
        return;
    frame_ = frame;
    refresh();
}

bool TForm3::isModified() const
{
    return !undo_->isClean();
}

void TForm3::change(const StepName& what, DisplayDesign next, int frame, bool typing)
{
    // Fitting comes before the comparison, so an edit that the fitting takes back entirely counts
    // as no change and leaves no empty step in the undo list.
    FitToDisplay(next);
    frame = std::clamp(frame, 0, static_cast<int>(next.frames.size()) - 1);
    if (next == design_ && frame == frame_)
        return;
    // The command gets the whole state before and after, frame included. push() carries the step
    // out at once, which reaches apply(); design_ is therefore not assigned here. The last
    // argument marks steps that come from typing, and typeText() is the caller that sets it.
    undo_->push(new DesignCommand(what, {design_, frame_}, {std::move(next), frame},
                                  [this](const DesignState& state) { apply(state); }, typing));
}

void TForm3::changeLayout(const StepName& what, const std::function<void(DisplayLayout&)>& edit)
{
    // The edit works on a copy. Changing design_ directly would make it equal to the new state,
    // and change() would then see nothing to do.
    DisplayDesign next = design_;
    edit(next.layout);
    change(what, std::move(next), frame_);
}

void TForm3::apply(const DesignState& state)
{
    // Runs for a new step, for undo and for redo alike, so it must not push a step of its own. The
    // signal blockers in refreshControls() make sure that updating the controls doesn't either.
    design_ = state.design;
    frame_ = std::clamp(state.frame, 0, static_cast<int>(design_.frames.size()) - 1);
    refresh();
}

void TForm3::typeText(const QString& text)
{
    DisplayDesign next = design_;
    // The text is stored as UTF-8. The byte offsets of text problems count in these bytes, not in
    // the characters of the text line.
    next.frames[static_cast<std::size_t>(frame_)].text = text.toStdString();
    change([] { return tr("Текст"); }, std::move(next), frame_, true);
}

void TForm3::clickSegment(int position, int bit)
{
    // The click is checked against what was last shown, since the pattern to change is taken from
    // there.
    if (position < 0 || position >= static_cast<int>(shown_.patterns.size()))
        return;
    DisplayDesign next = design_;
    Frame& frame = next.frames[static_cast<std::size_t>(frame_)];
    // Starts from what the digit shows now, whether it came from the text or from drawing, and
    // flips one bit. A shown 0x06 clicked at bit 0 becomes 0x07.
    const auto pattern = static_cast<std::uint8_t>(shown_.patterns[static_cast<std::size_t>(position)] ^ (1u << bit));
    // A digit drawn back to what the text shows there is the text's again.
    Frame plain = frame;
    plain.customDigits.erase(position);
    // The frame is simulated once more without this drawn digit to learn what the text alone
    // gives. Clicking a segment twice shows the effect: 0x06 becomes 0x07 and is stored, then 0x06
    // again, which equals the text's pattern, so the entry is removed and later text edits show
    // through again.
    if (quorvel::ShowFrame(next, plain).patterns[static_cast<std::size_t>(position)] == pattern)
        frame.customDigits.erase(position);
    else
        frame.customDigits[position] = pattern;
    change([position] { return tr("Сегмент разряда %1").arg(position); }, std::move(next), frame_);
    ui->Display->setSelectedPosition(position);
}

void TForm3::clearCustomDigits()
{
    DisplayDesign next = design_;
    // Clears the current frame only. If nothing was drawn the copy equals design_, and change()
    // makes no step.
    next.frames[static_cast<std::size_t>(frame_)].customDigits.clear();
    change([] { return tr("Убрать рисунок"); }, std::move(next), frame_);
}

void TForm3::toggleDecodeOfSelected(bool on)
{
    const int position = ui->Display->selectedPosition();
    // The list of positions is used with the Positions kind alone; for the other kinds the check
    // box merely shows a state.
    if (position < 0 || design_.layout.decode.kind != quorvel::Decode::Kind::Positions)
        return;
    changeLayout(
        [on, position] { return (on ? tr("Code B в разряде %1") : tr("Без Code B в разряде %1")).arg(position); },
        [position, on](DisplayLayout& l) {
            auto& list = l.decode.positions;
            // Removing first keeps the list free of duplicates, and sorting keeps it independent
            // of the order of clicks, so equal choices compare equal. Ticking 3 in a list of 1 and
            // 5 gives 1, 3, 5.
            list.erase(std::remove(list.begin(), list.end(), position), list.end());
            if (on) {
                list.push_back(position);
                std::sort(list.begin(), list.end());
            }
        });
}

void TForm3::setWiringText(const QString& text)
{
    const auto wiring = quorvel::Wiring::Parse(text.trimmed().toStdString());
    QPalette palette = ui->WiringCombo->palette();
    palette.setColor(QPalette::Text, wiring ? QPalette().color(QPalette::Text) : QColor(200, 0, 0));
    ui->WiringCombo->setPalette(palette);
    // Text that does not parse leaves the design at its last valid wiring. A half-typed name thus
    // shows a hint but makes no undo step.
    if (!wiring) {
        findChild<QLabel*>(QStringLiteral("ProblemLabel"))
            ->setText(tr("Разводка: max7219, gfedcba или 8 букв — P и A–G по одному разу, от D7 к D0"));
        return;
    }
    // Another spelling of the current wiring is no change, so no refresh would follow. The display
    // is refreshed by hand to replace the hint that an earlier keystroke may have left in the
    // problem line.
    if (*wiring == design_.layout.wiring) {
        refreshDisplay();
        return;
    }
    const quorvel::Wiring chosen = *wiring;
    changeLayout([name = FromUtf8(chosen.Name())] { return tr("Разводка %1").arg(name); },
                 [chosen](DisplayLayout& l) { l.wiring = chosen; });
}

// ---- frames ----

void TForm3::addFrame()
{
    DisplayDesign next = design_;
    // The new frame goes right after the current one and becomes current. frame_ + 1 is at most
    // the old size, so inserting after the last frame works too.
    next.frames.insert(next.frames.begin() + frame_ + 1, Frame{});
    change([] { return tr("Новый кадр"); }, std::move(next), frame_ + 1);
    ui->TextEdit->setFocus(Qt::OtherFocusReason);
}

void TForm3::duplicateFrame()
{
    DisplayDesign next = design_;
    const Frame copy = next.frames[static_cast<std::size_t>(frame_)];
    next.frames.insert(next.frames.begin() + frame_ + 1, copy);
    change([] { return tr("Копия кадра"); }, std::move(next), frame_ + 1);
}

void TForm3::deleteFrame()
{
    // The last remaining frame cannot be deleted, because the rest of the window counts on having
    // one.
    if (design_.frames.size() < 2)
        return;
    DisplayDesign next = design_;
    next.frames.erase(next.frames.begin() + frame_);
    change([] { return tr("Удалить кадр"); }, std::move(next),
           std::min(frame_, static_cast<int>(next.frames.size()) - 1));
}

void TForm3::moveFrame(int step)
{
    // Swaps the frame with its neighbour and stays on the moved one, so repeated calls carry it
    // further. At either end it stops and does not wrap, unlike stepFrame().
    const int to = frame_ + step;
    if (to < 0 || to >= static_cast<int>(design_.frames.size()))
        return;
    DisplayDesign next = design_;
    std::swap(next.frames[static_cast<std::size_t>(frame_)], next.frames[static_cast<std::size_t>(to)]);
    change([step] { return step < 0 ? tr("Кадр выше") : tr("Кадр ниже"); }, std::move(next), to);
}

void TForm3::stepFrame(int step)
{
    const int count = static_cast<int>(design_.frames.size());
    // A remainder in C++ keeps the sign of the left side, so the count is added before the second
    // one. From frame 0 of 3 a step back gives -1, then 2, the last frame; a step on from frame 2
    // gives 0.
    setCurrentFrame(((frame_ + step) % count + count) % count);
}

void TForm3::setPlaying(bool playing)
{
    // The interval is read at the start; if it is edited during playback, refreshControls() passes
    // the new one to the running timer.
    if (playing)
        player_->start(design_.frameMilliseconds);
    else
        player_->stop();
    const QSignalBlocker blocker(ui->PlayAction);
    ui->PlayAction->setChecked(playing);
}

QString TForm3::framesAsC() const
{
    std::vector<quorvel::RegisterImage> images;
    images.reserve(design_.frames.size());
    // shown_ holds the current frame alone, so each frame is simulated afresh here with the shared
    // layout.
    for (const Frame& frame : design_.frames)
        images.push_back(quorvel::ShowFrame(design_, frame).image);
    // The result is used without a null check: a format named "c" must exist.
    return FromUtf8(quorvel::FindOutputFormat("c")->writeFrames(images, design_.layout));
}

void TForm3::exportFramesFromDialog()
{
    // The proposed name sits next to the design file. completeBaseName() cuts the last suffix
    // only, so clock.v2.json proposes clock.v2.h.
    const QString start = path_.isEmpty() ? QStringLiteral("frames.h") : QFileInfo(path_).dir().filePath(QFileInfo(path_).completeBaseName() + QStringLiteral(".h"));
    const QString path
        = QFileDialog::getSaveFileName(this, tr("Все кадры в C"), start, tr("Заголовок C (*.h);;Все файлы (*)"));
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    const QByteArray text = framesAsC().toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        QMessageBox::warning(this, WindowName(), tr("Не удалось записать «%1»: %2").arg(path, file.errorString()));
}

// ---- files ----

bool TForm3::openDesign(const QString& path)
{
    // The failures below all end in one problem text, and design_ is not touched until the file
    // has been read and understood. Unsaved changes are not asked about here; openFromDialog()
    // does that before it calls.
    QFile file(path);
    QString problem;
    QByteArray bytes;
    // The size is compared with the limit before reading, so an oversized file picked by mistake
    // is not loaded into memory.
    if (!file.open(QIODevice::ReadOnly))
        problem = file.errorString();
    else if (file.size() > static_cast<qint64>(quorvel::kMaxDesignFileBytes))
        problem = tr("файл больше %1 МБ — это не проект индикатора").arg(quorvel::kMaxDesignFileBytes / 1024 / 1024);
    else
        bytes = file.readAll();
    quorvel::DesignOrError loaded;
    if (problem.isEmpty()) {
        loaded = quorvel::LoadDesign(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (!loaded.design)
            problem = FromUtf8(quorvel::Escaped(loaded.error));
    }
    if (!problem.isEmpty()) {
        QMessageBox::warning(this, WindowName(),
                             tr("Проект «%1» не открыт: %2.\nОткрытый проект не изменился.")
                                 .arg(QDir::toNativeSeparators(path), problem));
        return false;
    }
    // setDesign() clears the path and draws the title without one, so the path is set after it and
    // the title drawn again.
    setDesign(*loaded.design);
    path_ = path;
    refreshTitle();
    return true;
}

bool TForm3::saveDesignAs(const QString& path)
{
    QSaveFile file(path);
    const QByteArray text = QByteArray::fromStdString(quorvel::SaveDesign(design_));
    // QSaveFile writes to a temporary file and replaces the target on commit(). If one of the
    // three steps fails, the earlier file stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        QMessageBox::warning(
            this, WindowName(),
            tr("Проект не сохранён в «%1»: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    // The path and the clean mark change after the commit alone, so a failed save leaves the
    // design modified and tied to its old file. The title is refreshed by hand because setClean()
    // reports nothing when the stack was clean already, as when saving an unchanged design under
    // another name.
    path_ = path;
    undo_->setClean();
    refreshTitle();
    return true;
}

bool TForm3::saveDesign()
{
    return path_.isEmpty() ? saveAsFromDialog() : saveDesignAs(path_);
}

bool TForm3::saveAsFromDialog()
{
    QString path = QFileDialog::getSaveFileName(this, tr("Сохранить проект индикатора"),
                                                path_.isEmpty() ? QStringLiteral("display.json") : path_,
                                                tr("Проект индикатора (*.json);;Все файлы (*)"));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".json");
    return saveDesignAs(path);
}

void TForm3::openFromDialog()
{
    // The question comes before the file dialog. Cancelling it, or failing to save, leaves the
    // current design open.
    if (!maybeSave())
        return;
    const QString path = QFileDialog::getOpenFileName(this, tr("Открыть проект индикатора"),
                                                      path_.isEmpty() ? QString() : QFileInfo(path_).path(),
                                                      tr("Проект индикатора (*.json);;Все файлы (*)"));
    if (!path.isEmpty())
        openDesign(path);
}

void TForm3::newDesign()
{
    if (maybeSave())
        setDesign(DisplayDesign{});
}

bool TForm3::maybeSave()
{
    if (!isModified())
        return true;
    QMessageBox box(QMessageBox::Question, WindowName(), tr("Сохранить изменения в проекте индикатора?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.button(QMessageBox::Save)->setText(tr("Сохранить"));
    box.button(QMessageBox::Discard)->setText(tr("Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(tr("Отмена"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    // The result of saving is passed on: if the save fails, or the file dialog is cancelled, the
    // caller must not go on and lose the changes.
    case QMessageBox::Save: return saveDesign();
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

void TForm3::closeEvent(QCloseEvent* event)
{
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    // The window is hidden and not necessarily destroyed, so a running player would go on stepping
    // through the frames unseen.
    setPlaying(false);
    event->accept();
}

bool TForm3::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends ShortcutOverride before it treats a key as a shortcut, and a line edit accepts it
    // for its own undo keys. Returning true keeps the event from the line edit, so nobody claims
    // the key and the window's shortcut fires.
    if (watched == ui->TextEdit && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Left unaccepted, the keys reach the window's undo and redo.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- views ----

void TForm3::refresh()
{
    // The controls come first because refreshDisplay() puts its marks into the text line, and
    // their positions fit the new text, not the old one.
    refreshControls();
    refreshDisplay();
    refreshTitle();
}

void TForm3::refreshControls()
{
    const DisplayLayout& layout = design_.layout;
    // Setting a value here would otherwise emit its change signal and start a new edit while the
    // controls are half updated, putting extra steps on the undo stack. A new control that edits
    // the layout needs a blocker as well.
    const QSignalBlocker b1(ui->DriversSpin), b2(ui->DigitsSpin), b3(ui->DigitOrderCombo), b4(ui->ChainOrderCombo),
        b5(ui->AlignmentCombo), b6(ui->WiringCombo), b7(ui->CommonAnodeCheck), b8(ui->DecodeCombo),
        b9(ui->IntensitySpin), b10(ui->IntervalSpin);
    ui->DriversSpin->setValue(layout.drivers);
    ui->DigitsSpin->setValue(layout.digitsPerDriver);
    ui->DigitOrderCombo->setCurrentIndex(layout.digitOrder == quorvel::DigitOrder::RightmostFirst ? 0 : 1);
    ui->ChainOrderCombo->setCurrentIndex(layout.chainOrder == quorvel::ChainOrder::FirstDriverLeftmost ? 0 : 1);
    ui->AlignmentCombo->setCurrentIndex(layout.alignment == quorvel::Alignment::Left ? 0 : 1);
    // The wiring as typed stays while it means the same.
    const auto typed = quorvel::Wiring::Parse(ui->WiringCombo->currentText().trimmed().toStdString());
    if (!typed || *typed != layout.wiring)
        ui->WiringCombo->setEditText(FromUtf8(layout.wiring.Name()));
    ui->CommonAnodeCheck->setChecked(layout.commonAnode);
    ui->DecodeCombo->setCurrentIndex(static_cast<int>(layout.decode.kind));
    ui->IntensitySpin->setValue(layout.intensity);
    ui->IntervalSpin->setValue(design_.frameMilliseconds);
    // setInterval() restarts a running timer. Called on every refresh it would put off the next
    // frame each time something is edited during playback.
    if (player_->isActive() && player_->interval() != design_.frameMilliseconds)
        player_->setInterval(design_.frameMilliseconds);

    // With a common anode the driver works transposed: digit order and
    // wiring don't apply. Code B needs the driver's own segment lines.
    ui->DigitOrderCombo->setEnabled(!layout.commonAnode);
    ui->WiringCombo->setEnabled(!layout.commonAnode);
    // This is the same condition under which FitToDisplay() keeps the decode setting; the two must
    // agree, or the combo would offer a choice that is dropped at once.
    const bool decodable = layout.wiring.IsDriverOrder() && !layout.commonAnode;
    ui->DecodeCombo->setEnabled(decodable);
    ui->DecodeCombo->setToolTip(decodable
                                    ? tr("Разряды, которые драйвер декодирует сам (Code B: 0–9 - E H L P и пусто)")
                                    : tr("Code B работает только с разводкой max7219 и общим катодом"));

    std::array<QString, 8> labels;
    for (int bit = 0; bit < 8; ++bit) {
        if (layout.commonAnode) {
            // Register k+1 holds segment k: A..G, then the point.
            const int segment = bit == 7 ? 7 : 6 - bit;
            labels[static_cast<std::size_t>(bit)] = QStringLiteral("R%1").arg(segment + 1);
        } else {
            // Sends a single segment bit through the wiring and looks for the place where it comes
            // out. If bit 6 comes out as 0x01, the loop stops at once and the label is D0; 0x80
            // runs to D7.
            const std::uint8_t registerByte = layout.wiring.ToRegister(static_cast<std::uint8_t>(1u << bit));
            int registerBit = 0;
            while (registerBit < 7 && !(registerByte >> registerBit & 1))
                ++registerBit;
            labels[static_cast<std::size_t>(bit)] = QStringLiteral("D%1").arg(registerBit);
        }
    }
    ui->WiringPicture->setSegmentLabels(labels);
    ui->WiringPicture->setToolTip(
        layout.commonAnode ? tr("Общий анод: регистр R1…R8 (DIG0…DIG7) держит этот сегмент всех разрядов модуля")
                           : tr("Бит регистра разряда, который зажигает сегмент"));

    const int frames = static_cast<int>(design_.frames.size());
    ui->DeleteFrameAction->setEnabled(frames > 1);
    ui->FrameUpAction->setEnabled(frame_ > 0);
    ui->FrameDownAction->setEnabled(frame_ < frames - 1);
    ui->PreviousFrameAction->setEnabled(frames > 1);
    ui->NextFrameAction->setEnabled(frames > 1);
    // While playing, the action stays enabled even if frames have been deleted down to one, so
    // that the player can still be stopped.
    ui->PlayAction->setEnabled(frames > 1 || player_->isActive());
    refreshFrameList();

    const QString text = FromUtf8(design_.frames[static_cast<std::size_t>(frame_)].text);
    // setText() moves the cursor to the end. While the user types, the line already equals the
    // design's text, and skipping the call leaves the cursor where it is.
    if (ui->TextEdit->text() != text)
        ui->TextEdit->setText(text);
}

void TForm3::refreshFrameList()
{
    // Removing items and setting the row change the current row, and that signal would call
    // setCurrentFrame() in the middle of the update.
    const QSignalBlocker blocker(ui->FrameList);
    const int count = static_cast<int>(design_.frames.size());
    // Items are added or removed at the end and the titles rewritten below, so the list is not
    // rebuilt on each keystroke. takeItem() gives up ownership, hence the delete.
    while (ui->FrameList->count() > count)
        delete ui->FrameList->takeItem(ui->FrameList->count() - 1);
    while (ui->FrameList->count() < count)
        ui->FrameList->addItem(QString());
    for (int i = 0; i < count; ++i) {
        const QString title = FrameTitle(i, design_.frames[static_cast<std::size_t>(i)]);
        if (ui->FrameList->item(i)->text() != title)
            ui->FrameList->item(i)->setText(title);
    }
    ui->FrameList->setCurrentRow(frame_);
}

void TForm3::refreshDisplay()
{
    const Frame& frame = design_.frames[static_cast<std::size_t>(frame_)];
    // Must come first: the rest of this method, refreshOutputs() and refreshSelectedDigit() read
    // shown_ and would otherwise describe the previous state.
    shown_ = quorvel::ShowFrame(design_, frame);
    const DisplayLayout& layout = design_.layout;
    // An empty image is not passed on, so the connection panel keeps the last one it was given.
    if (!shown_.image.empty())
        connection_->setImage(shown_.image, layout);
    ui->Display->setShape(layout.drivers, layout.digitsPerDriver);
    ui->Display->setReading(shown_.reading);
    std::set<int> custom;
    for (const auto& [position, pattern] : frame.customDigits)
        custom.insert(position);
    ui->Display->setMarked(custom);
    QStringList captions;
    // The leftmost position of each module is looked up to name its driver, because the chain may
    // run either way. With three drivers and the first one rightmost, the left module is captioned
    // as driver 2.
    for (int module = 0; module < layout.drivers; ++module)
        captions << tr("драйвер %1").arg(quorvel::PlaceOf(layout, module * layout.digitsPerDriver).driver);
    ui->Display->setModuleCaptions(captions);

    // Characters without a glyph, marked in the line and named below.
    const std::string& text = frame.text;
    QList<quorvel::TextMark> marks;
    for (const quorvel::TextProblem& problem : shown_.text.problems) {
        // The offset counts UTF-8 bytes, while the text line counts UTF-16 units, so the part
        // before the problem is converted and measured. After "Aж", which takes 3 bytes, the
        // offset 3 becomes position 2.
        const int start = static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(problem.byteOffset)).size());
        const int length = static_cast<int>(QString::fromUtf8(problem.character.data(), static_cast<qsizetype>(problem.character.size())).size());
        // At least one unit is marked, so a problem whose character converts to nothing can still
        // be seen.
        marks.push_back({start, std::max(1, length)});
    }
    quorvel::SetTextMarks(ui->TextEdit, marks);

    QStringList problems;
    if (!shown_.text.problems.empty()) {
        const quorvel::TextProblem& first = shown_.text.problems.front();
        QString message = first.kind == quorvel::TextProblem::Kind::InvalidByte
            ? tr("Байт %1 — не UTF-8: разряд пуст").arg(first.position)
            : tr("Для «%1» (символ %2) нет знака: разряд пуст")
                  .arg(FromUtf8(quorvel::Escaped(first.character)))
                  .arg(first.position);
        // The first problem is told in full and the others are just counted: three problems add "и
        // ещё 2".
        if (shown_.text.problems.size() > 1)
            message += tr(" (и ещё %1)").arg(shown_.text.problems.size() - 1);
        problems << message;
    }
    // A layout problem can occur together with a text problem, and both are then joined in one
    // line. The two kinds handled here get translated texts; another kind shows its own text as it
    // comes.
    if (shown_.problem) {
        const quorvel::LayoutProblem& p = *shown_.problem;
        if (p.kind == quorvel::LayoutProblem::Kind::TooLong)
            problems << tr("Текст длиннее индикатора: нужно разрядов %1, есть %2 — конец не показан")
                            .arg(p.needed)
                            .arg(p.available);
        else if (p.kind == quorvel::LayoutProblem::Kind::NoCodeB)
            problems << tr("Разряд %1 декодируется в Code B, а Code B не может показать его знак: "
                           "показано, что покажут микросхемы")
                            .arg(p.position);
        else
            problems << FromUtf8(p.what);
    }
    auto* problemLabel = findChild<QLabel*>(QStringLiteral("ProblemLabel"));
    problemLabel->setText(problems.join(QStringLiteral(". ")));
    QPalette palette = problemLabel->palette();
    palette.setColor(QPalette::WindowText, problems.isEmpty() ? QPalette().color(QPalette::WindowText) : QColor(180, 0, 0));
    problemLabel->setPalette(palette);

    if (frame.customDigits.empty())
        ui->CustomLabel->setText(tr("Щёлкайте по сегментам, чтобы рисовать разряды вручную."));
    else
        ui->CustomLabel->setText(
            tr("Нарисованы вручную разряды %1 (счёт с 0 слева).").arg(PositionList(frame.customDigits)));
    ui->ClearCustomButton->setEnabled(!frame.customDigits.empty());
    ui->ClearCustomAction->setEnabled(!frame.customDigits.empty());

    refreshOutputs();
    refreshSelectedDigit();
}

void TForm3::refreshOutputs()
{
    // Every output is written out at once; a text edit takes its text when
    // its tab is shown, as laying out a hidden text costs more than all the
    // formatting.
    registers_->setImage(shown_.image, design_.layout);
    // The latest text is kept for hidden tabs as well, so copying does not depend on which text
    // edits have been filled.
    for (Output& output : outputs_)
        output.latest = shown_.image.empty() ? QString()
                                             : FromUtf8(output.format->write(shown_.image, design_.layout));
    showCurrentOutput();
}

void TForm3::showCurrentOutput()
{
    QWidget* page = ui->OutputTabs->currentWidget();
    // The page is recognised as the text edit's parent, so the edit must stay a direct child of
    // its page; on the register table's tab nothing matches. Unchanged text is not set again,
    // because setPlainText() would lose the selection and the scroll position.
    for (const Output& output : outputs_)
        if (output.text->parentWidget() == page && output.text->toPlainText() != output.latest)
            output.text->setPlainText(output.latest);
}

void TForm3::refreshSelectedDigit()
{
    const int position = ui->Display->selectedPosition();
    // Setting the check box would otherwise call toggleDecodeOfSelected() and turn a mere change
    // of selection into an edit.
    const QSignalBlocker blocker(ui->DigitDecodeCheck);
    // The position is -1 with nothing selected, and it may also lie past the end after the display
    // has been made shorter.
    if (position < 0 || position >= static_cast<int>(shown_.reading.size())) {
        ui->DigitPlaceLabel->setText(tr("Выберите разряд щелчком, затем стрелками; A–G и «.» включают сегменты."));
        for (QLabel* label : {ui->DigitDecValue, ui->DigitHexValue, ui->DigitBinValue, ui->DigitCharacterLabel, ui->DigitCodeBLabel})
            label->clear();
        ui->DigitDecodeCheck->setChecked(false);
        ui->DigitDecodeCheck->setEnabled(false);
        return;
    }
    const DisplayLayout& layout = design_.layout;
    const std::uint8_t byte = shown_.reading[static_cast<std::size_t>(position)].segments;
    const quorvel::DigitPlace place = quorvel::PlaceOf(layout, position);
    // With a common anode a digit is spread over the registers, one bit in each, so a bit is named
    // and not a register. Otherwise register 1 is DIG0, hence the minus one.
    QString where = layout.commonAnode ? tr("Разряд %1 из %2: драйвер %3, бит D%4 регистров 1–8")
                                             .arg(position)
                                             .arg(layout.Positions())
                                             .arg(place.driver)
                                             .arg(place.bit)
                                       : tr("Разряд %1 из %2: драйвер %3, регистр %4 (DIG%5)")
                                             .arg(position)
                                             .arg(layout.Positions())
                                             .arg(place.driver)
                                             .arg(place.digitRegister)
                                             .arg(place.digitRegister - 1);
    if (design_.frames[static_cast<std::size_t>(frame_)].customDigits.count(position))
        where += tr(" — нарисован вручную");
    ui->DigitPlaceLabel->setText(where);
    ui->DigitDecValue->setText(QString::number(byte));
    ui->DigitHexValue->setText(QStringLiteral("%1").arg(int{byte}, 2, 16, QLatin1Char('0')).toUpper());
    ui->DigitBinValue->setText(QStringLiteral("%1").arg(int{byte}, 8, 2, QLatin1Char('0')));
    ui->DigitCharacterLabel->setText(tr("Знак: %1").arg(quorvel::GlyphDescription(byte)));
    ui->DigitCodeBLabel->setText(tr("В режиме Code B: %1").arg(quorvel::CodeBDescription(byte)));

    bool decoded = false;
    // The state is read from the simulated decode register and not from the setting, so it also
    // shows what the Auto kind chose. With 0x05 in that register, digit register 3 gives 0x05 >> 2
    // & 1 = 1 and digit register 2 gives 0. The size check covers an empty image.
    if (!layout.commonAnode && place.driver < static_cast<int>(shown_.image.size()))
        decoded = shown_.image[static_cast<std::size_t>(place.driver)][quorvel::max7219::kDecodeMode] >>
                      (place.digitRegister - 1) & 1;
    ui->DigitDecodeCheck->setChecked(decoded);
    ui->DigitDecodeCheck->setEnabled(layout.decode.kind == quorvel::Decode::Kind::Positions);
}

void TForm3::refreshTitle()
{
    const QString name = WindowName() + QStringLiteral(" — Quorvel");
    // Qt shows its modified mark in place of "[*]", and setWindowModified() needs that placeholder
    // in the title. File name and window name go in with one arg() call, so a "%2" in a file name
    // is not replaced.
    const QString title = path_.isEmpty() ? WindowName() + QStringLiteral("[*] — Quorvel")
                                          : QStringLiteral("%1[*] — %2").arg(QFileInfo(path_).fileName(), name);
    if (title != windowTitle())
        setWindowTitle(title);
    if (isModified() != isWindowModified())
        setWindowModified(isModified());
}

void TForm3::refreshUndoTexts()
{
    const QString undo = undo_->undoText();
    const QString redo = undo_->redoText();
    undoAction_->setText(undo.isEmpty() ? tr("&Отменить") : tr("&Отменить %1").arg(undo));
    redoAction_->setText(redo.isEmpty() ? tr("&Повторить") : tr("&Повторить %1").arg(redo));
}

void TForm3::copyCurrentOutput()
{
    // The register table's tab copies its digit registers in hex.
    const int tab = ui->OutputTabs->currentIndex() - 1;
    const quorvel::OutputFormat* format = tab < 0 ? quorvel::FindOutputFormat("hex") : outputs_[static_cast<std::size_t>(tab)].format;
    // Formats are compared by address, so FindOutputFormat() has to return the same object the
    // tabs were built from. If no tab has that format, the clipboard stays as it is.
    for (const Output& output : outputs_)
        if (output.format == format)
            QGuiApplication::clipboard()->setText(output.latest);
}
