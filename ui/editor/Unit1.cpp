/*
 * Runs the editor window for one digit: eight segments and the same byte as decimal, hexadecimal
 * and binary text. The widgets themselves hold the state. A click on a segment or show button
 * takes a snapshot with editorState, passes it to a core rule and writes the result back with
 * setEditorState, which also renews the tooltips. Copying reads the byte from the segments, not
 * from the fields. Opening the display window and changing the language are only requested by
 * signals, and closing passes through the hooks in FormCloseQuery.
 */
#include "Unit1.h"
#include "ui_Unit1.h"

#include "ArrowNavigation.h"
#include "ErrorDisplay.h"
#include "HelpLookup.h"
#include "InterfaceLanguage.h"
#include "Unit2.h"
#include "WindowFont.h"
#include "output/code_format.h"
#include "editor/field_rules.h"
#include "editor/number_texts.h"
#include "display/segment_font.h"
#include "workbench/digit_description.h"

#include <QByteArray>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>

// Not set in this file; the destructor clears it if it still points to the window being destroyed.
TForm1* Form1 = nullptr;

namespace {

// Fixed black text, whatever the desktop's colours: the digit's labels,
// cells, code rows and show buttons.
void UseBlackText(QWidget* widget)
{
    QPalette palette = widget->palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, quorvel::clBlack);
    widget->setPalette(palette);
}

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

QString Literal(std::uint8_t code, quorvel::CodeFormat format)
{
    return FromUtf8(quorvel::ByteLiteral(code, format));
}

// What a byte shows, in words: its characters, if any, and its Code B reading.
QString DigitDescription(std::uint8_t code)
{
    const quorvel::Language language = quorvel::CurrentCoreLanguage();
    // Both texts go in by one arg call, so a percent sign within the first is not taken for a
    // placeholder.
    return TForm1::tr("Символ: %1\nВ режиме Code B: %2")
        .arg(FromUtf8(quorvel::GlyphDescription(code, language)), FromUtf8(quorvel::CodeBDescription(code, language)));
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TForm1>())
{
    // Must come first: the lookups by name and the connections below need the form's widgets to
    // exist.
    ui->setupUi(this);
    setFont(quorvel::WindowFont());
    setFixedSize(size());

    for (int bit = 0; bit < quorvel::kSegmentCount; ++bit) {
        SegmentCell* cell = findChild<SegmentCell*>(QStringLiteral("DigitLed%1").arg(bit));
        // The object name ties a widget to its bit: DigitLed0 is bit 0, DigitLed1 is bit 1. The
        // form must have a SegmentCell under each such name, because the result is used unchecked.
        cells_[static_cast<std::size_t>(bit)] = cell;
        connect(cell, &SegmentCell::clicked, this, quorvel::Guarded([this, cell] { DigitLed0Click(cell); }));
        // A right click copies the digit's byte as code.
        cell->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(cell, &QWidget::customContextMenuRequested, this,
                [this, cell](const QPoint& pos) { showCodeMenu(cell->mapToGlobal(pos)); });
    }

    // The button itself is handed over, as its object name later tells which code row it belongs
    // to.
    for (QPushButton* button : {ui->ButtonDHB1, ui->ButtonDHB2, ui->ButtonDHB3})
        connect(button, &QPushButton::clicked, this, quorvel::Guarded([this, button] { ButtonDHB1Click(button); }));
    connect(ui->Button16, &QPushButton::clicked, this, quorvel::Guarded([this] { Button16Click(); }));
    connect(ui->Button1, &QPushButton::clicked, this, quorvel::Guarded([this] { Button1Click(); }));

    ui->EditSymbolDEC1->setKeyRule([this](char32_t key) { return EditSymbolDEC1KeyPress(key); });
    ui->EditSymbolHEX1->setKeyRule([this](char32_t key) { return EditSymbolHEX1KeyPress(key); });
    ui->EditSymbolBIN1->setKeyRule([this](char32_t key) { return EditSymbolBIN1KeyPress(key); });
    for (CodeField* field : {ui->EditSymbolDEC1, ui->EditSymbolHEX1, ui->EditSymbolBIN1})
        field->setContextMenuExtension([this](QMenu* menu) { addCopyActions(menu); });

    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        quorvel::EnableArrowNavigation(button);

    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6, ui->Label7, ui->Label8,
             ui->StaticText11, ui->StaticText12, ui->StaticText13, ui->EditSymbolDEC1, ui->EditSymbolHEX1,
             ui->EditSymbolBIN1, ui->ButtonDHB1, ui->ButtonDHB2, ui->ButtonDHB3})
        UseBlackText(widget);

    // The whole display, in a window of its own: from the right-click menus
    // and by Ctrl+D from anywhere in the window.
    displayAction_ = new QAction(this);
    displayAction_->setObjectName(QStringLiteral("DisplayWindowAction"));
    displayAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    displayAction_->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only once its action belongs to a widget. The code fields give up Ctrl+D in
    // CodeField::event, so it arrives here even while one has the focus.
    addAction(displayAction_);
    connect(displayAction_, &QAction::triggered, this, &TForm1::displayWindowRequested);
    // The other interface language, named in that language.
    languageAction_ = new QAction(this);
    languageAction_->setObjectName(QStringLiteral("InterfaceLanguageAction"));
    // Only asks for the change. The texts follow when Qt delivers LanguageChange to changeEvent.
    connect(languageAction_, &QAction::triggered, this, [this] {
        emit interfaceLanguageRequested(quorvel::CurrentInterfaceLanguage() == quorvel::InterfaceLanguage::English
                                            ? quorvel::InterfaceLanguage::Russian
                                            : quorvel::InterfaceLanguage::English);
    });

    // Needs both actions and all of cells_ in place, since it sets the actions' texts and the
    // cells' tooltips.
    translateOwnTexts();

    // The first control of the keyboard order has the focus when the window
    // first shows, so Enter or Space opens the help.
    ui->Button1->setFocus(Qt::OtherFocusReason);
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

quorvel::EditorState TForm1::editorState() const
{
    quorvel::EditorState state;
    for (int bit = 0; bit < quorvel::kSegmentCount; ++bit)
        state.lit[static_cast<std::size_t>(bit)] = cells_[static_cast<std::size_t>(bit)]->isLit();
    state.dec = Utf8(ui->EditSymbolDEC1->text());
    state.hex = Utf8(ui->EditSymbolHEX1->text());
    state.bin = Utf8(ui->EditSymbolBIN1->text());
    return state;
}

void TForm1::setEditorState(const quorvel::EditorState& state)
{
    // Only the fields whose text changed are written: a text that stays as
    // typed keeps its caret, selection and undo.
    const auto write = [](CodeField* field, const std::string& text) {
        const QString value = FromUtf8(text);
        if (field->text() != value)
            field->setText(value);
    };
    write(ui->EditSymbolBIN1, state.bin);
    write(ui->EditSymbolDEC1, state.dec);
    write(ui->EditSymbolHEX1, state.hex);
    for (int bit = 0; bit < quorvel::kSegmentCount; ++bit)
        cells_[static_cast<std::size_t>(bit)]->setColor(state.lit[static_cast<std::size_t>(bit)] ? quorvel::clLime
                                                                                                : quorvel::clGreen);
    // Comes after the colours, because the description is made from the segments as they are now.
    describeDigit();
}

// Segment n gives bit n: with only cells 0, 1 and 2 lit the result is 1 + 2 + 4 = 0x07. Text typed
// in a field but not yet shown on the segments does not count.
std::uint8_t TForm1::digitCode() const
{
    std::uint8_t code = 0;
    for (int bit = 0; bit < quorvel::kSegmentCount; ++bit)
        if (cells_[static_cast<std::size_t>(bit)]->isLit())
            code |= static_cast<std::uint8_t>(1u << bit);
    return code;
}

void TForm1::describeDigit()
{
    const QString description = DigitDescription(digitCode());
    for (SegmentCell* cell : cells_)
        cell->setToolTip(description);
}

// Used both by the digit's own menu and by the fields' context menus. The byte is read once, when
// the menu is built.
void TForm1::addCopyActions(QMenu* menu) const
{
    const std::uint8_t code = digitCode();
    const auto copy = [menu](const QString& label, const QString& text) {
        // The text is captured by value, so what is copied is what the label shows. The menu owns
        // the action, and both go together.
        menu->addAction(label.arg(text), menu, [text] { QGuiApplication::clipboard()->setText(text); });
    };
    copy(tr("Копировать как %1"), Literal(code, quorvel::CodeFormat::HexList));
    copy(tr("Копировать как %1"), Literal(code, quorvel::CodeFormat::BinaryLiterals));
    copy(tr("Копировать в порядке DP-G-F-E-D-C-B-A: %1"),
         Literal(quorvel::ToGfedcbaOrder(code), quorvel::CodeFormat::HexList));
    menu->addSeparator();
    // These two belong to the window; the menu only lists them, so they outlive its deletion on
    // close.
    menu->addAction(displayAction_);
    menu->addAction(languageAction_);
}

void TForm1::translateOwnTexts()
{
    displayAction_->setText(tr("Индикатор целиком…"));
    // Written in the language it switches to, so that a user who cannot
    // read the current one still finds it.
    languageAction_->setText(quorvel::CurrentInterfaceLanguage() == quorvel::InterfaceLanguage::English
                                 ? QStringLiteral("Русский интерфейс")
                                 : QStringLiteral("English interface"));
    // The tooltips are stored translated in the cells, so they have to be made again in the new
    // language.
    describeDigit();
}

void TForm1::showCodeMenu(const QPoint& globalPos)
{
    // On the heap because popup returns at once, while the menu is still open; it deletes itself
    // on closing.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addCopyActions(menu);
    menu->popup(globalPos);
}

void TForm1::DigitLed0Click(SegmentCell* Sender)
{
    const auto found = std::find(cells_.begin(), cells_.end(), Sender);
    if (found == cells_.end())
        return;
    // The place in cells_ is the bit number, as the constructor filled it: the third cell is bit
    // 2.
    const int bit = static_cast<int>(found - cells_.begin());
    setEditorState(quorvel::ClickSegment(editorState(), bit));
}

void TForm1::ButtonDHB1Click(QObject* Sender)
{
    // The row comes from the button's object name, so renaming a button in the form can break this
    // link. A name without a row does nothing.
    const auto row = quorvel::RowOfShowButton(Utf8(Sender->objectName()));
    if (!row)
        return;
    setEditorState(quorvel::ShowCode(editorState(), *row));
}

std::optional<char32_t> TForm1::EditSymbolDEC1KeyPress(char32_t Key)
{
    return quorvel::EditSymbolDEC1KeyPress(Key);
}

std::optional<char32_t> TForm1::EditSymbolHEX1KeyPress(char32_t Key)
{
    return quorvel::EditSymbolHEX1KeyPress(Key);
}

std::optional<char32_t> TForm1::EditSymbolBIN1KeyPress(char32_t Key)
{
    return quorvel::EditSymbolBIN1KeyPress(Key);
}

void TForm1::Button16Click()
{
    // Goes through closeEvent, so the guard and the close hook run as they do for the title bar's
    // button.
    close();
}

void TForm1::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click anywhere on the digit or its labels, not only on a
    // segment, gives the digit's menu.
    QRect digit;
    // United from an empty rectangle into one that bounds all the cells and labels, gaps included.
    // The geometries are relative to each widget's parent and are compared with a position in this
    // window, so these widgets must be its direct children.
    for (const SegmentCell* cell : cells_)
        digit |= cell->geometry();
    for (const QWidget* label : {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6, ui->Label7,
                                 ui->Label8})
        digit |= label->geometry();
    if (digit.contains(event->pos())) {
        showCodeMenu(event->globalPos());
        return;
    }
    QWidget::contextMenuEvent(event);
}

void TForm1::Button1Click()
{
    quorvel::ShowHelp(this);
}

void TForm1::FormCloseQuery(bool& CanClose)
{
    // Without a guard closing is allowed. A refusal ends here, so closeQuery_ runs only for a
    // window that is really about to close.
    CanClose = !closeGuard_ || closeGuard_();
    if (!CanClose || !closeQuery_)
        return;
    try {
        // CanClose is already true by now, and an exception leaves it so: the error is shown and
        // the window still closes.
        closeQuery_();
    } catch (...) {
        // A save that failed must not keep the user from closing.
        quorvel::ShowCurrentError();
    }
}

void TForm1::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    event->setAccepted(canClose);
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form's texts first, then those that the form does not hold: the actions' and the
        // segments' tooltips.
        ui->retranslateUi(this);
        translateOwnTexts();
    }
    // Minimising the editor takes a shown help window with it; restoring
    // brings both back.
    if (event->type() == QEvent::WindowStateChange && Form2) {
        if (isMinimized() && Form2->isVisible() && !Form2->isMinimized()) {
            Form2->showMinimized();
            // Remembers that the help was minimised from here. Help that was hidden or already
            // minimised does not set this, so restoring the editor leaves it as the user had it.
            helpMinimisedWithUs_ = true;
        } else if (!isMinimized() && helpMinimisedWithUs_) {
            helpMinimisedWithUs_ = false;
            // The user may have restored the help on its own meanwhile; then there is nothing to
            // bring back.
            if (Form2->isMinimized())
                Form2->showNormal();
        }
    }
    QWidget::changeEvent(event);
}
