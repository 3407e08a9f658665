/*
 * Ties a form of display settings to the document's layout in both directions. A change in a
 * control becomes an edit, matrix or colour call on the document; a changed signal that names the
 * layout runs refresh(), which writes the layout back into the controls with their signals
 * blocked, so that showing a value never counts as editing it. Combo items carry the core's names
 * as their data, and both directions go by those names rather than by translated text. The
 * constructor sets labels, choices and ranges; the handlers are connected in setDocument(), so
 * until then the controls edit nothing.
 */
#include "LayoutPanel.h"
#include "ui_LayoutPanel.h"

#include "DisplayDocument.h"
#include "InterfaceLanguage.h"
#include "design/design_rules.h"
#include "display/layout_settings.h"
#include "display/led_colour.h"
#include "workbench/control_words.h"

#include <QEvent>
#include <QLabel>
#include <QList>
#include <QSignalBlocker>

#include <array>

using quorvel::DisplayLayout;

namespace {

// The length is passed along because a string_view need not end in a null character.
QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The lookup's result is dereferenced unchecked, so the name must be one that the core's list of
// layout settings holds.
const quorvel::LayoutSetting& Setting(std::string_view name)
{
    return *quorvel::FindLayoutSetting(name);
}

QString FromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// The label of a row of the form: the core's word, its access key marked
// at the first `key` it holds (none when it holds none), and a colon after
// a field's label.
QString FormLabel(const std::string& word, QChar key, bool colon)
{
    // Qt takes a single ampersand in a label as the access key mark, so the word's own are doubled
    // to show as themselves. This comes before the key is marked, or the mark would be doubled
    // too.
    QString label = FromStd(word).replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The search is case-sensitive and stops at the first match: for a word "Rows" with the key w
    // it finds 2 and gives "Ro&ws", then "Ro&ws:" for a field. A key of the wrong case would leave
    // the label without a mark.
    if (const qsizetype at = label.indexOf(key); at >= 0)
        label.insert(at, QLatin1Char('&'));
    return colon ? label + QLatin1Char(':') : label;
}

}  // namespace

// The rows' labels from the core's words (workbench/control_words.h), each
// with the access key this form gives it in either language.
void LayoutPanel::showLabels()
{
    struct Row {
        QWidget* widget;  // a label, or a check box that is its own label
        std::string_view setting;
        char16_t english;
        char16_t russian;
    };
    const Row rows[] = {
        {ui->KindLabel, "kind", u'y', u'И'},                 // Displa&y, &Индикатор
        {ui->DriversLabel, "drivers", u'D', u'Д'},
        {ui->ModuleTypeLabel, "matrix", u't', u'Т'},
        {ui->RowsLabel, "rows", u'w', u'я'},
        {ui->SerpentineCheck, "serpentine", u'n', u'З'},
        {ui->DigitsLabel, "per-driver", u'i', u'Р'},
        {ui->DigitOrderLabel, "digits", u'0', u'г'},         // Register 1 (DIG&0), Ре&гистр 1 (DIG0)
        {ui->ChainOrderLabel, "chain", u'r', u'П'},
        {ui->AlignmentLabel, "align", u'S', u'К'},
        {ui->WiringLabel, "wiring", u'W', u'а'},
        {ui->CommonAnodeCheck, "common-anode", u'a', u'а'},
        {ui->DecodeLabel, "decode", u'C', u'C'},
        {ui->IntensityLabel, "intensity", u'g', u'Я'},
        {ui->ColourLabel, "colour", u'l', u'Ц'},
    };
    const quorvel::Language language = quorvel::CurrentCoreLanguage();
    for (const Row& row : rows) {
        // Each language other than Russian takes the English key, so the key must occur in the
        // word the core gives for that language.
        const QChar key = language == quorvel::Language::Russian ? row.russian : row.english;
        const bool field = qobject_cast<QLabel*>(row.widget) != nullptr;
        // QLabel and QCheckBox share no base class with setText(), but both have a "text"
        // property, so one call serves both kinds of row.
        row.widget->setProperty("text", FormLabel(quorvel::SettingLabel(row.setting, language), key, field));
    }
}

// The combo boxes' items: the choices of the core's lists in their order,
// each carrying its choice's name; the texts the core's words in the
// interface language.
void LayoutPanel::fillChoices()
{
    const quorvel::Language language = quorvel::CurrentCoreLanguage();
    // Refills a combo without losing the pick. The position is kept, not the text, which holds
    // because the core's list has the same order in either language. Signals are blocked, since
    // clear() and the first addItem() both move the current index and would otherwise reach the
    // handlers as the user's choice.
    const auto fill = [](QComboBox* combo, const QList<std::pair<std::string_view, std::string>>& items) {
        const QSignalBlocker blocker(combo);
        const int current = combo->currentIndex();
        combo->clear();
        for (const auto& [name, label] : items)
            combo->addItem(FromStd(label), FromView(name));
        // A combo that was empty before has index -1 and goes to the first item; an index of 2
        // stays 2.
        combo->setCurrentIndex(std::max(current, 0));
    };
    QList<std::pair<std::string_view, std::string>> kinds;
    for (const quorvel::DisplayKind& kind : quorvel::DisplayKinds())
        kinds.append({kind.name, quorvel::DisplayKindLabel(kind.name, language)});
    fill(ui->KindCombo, kinds);
    // These four settings have their choices in the layout settings list; the kinds above and the
    // colours below come from lists of their own.
    for (const auto& [combo, name] : {std::pair{ui->DigitOrderCombo, "digits"}, std::pair{ui->ChainOrderCombo, "chain"},
                                      std::pair{ui->AlignmentCombo, "align"}, std::pair{ui->DecodeCombo, "decode"}}) {
        QList<std::pair<std::string_view, std::string>> choices;
        for (const quorvel::LayoutChoice& choice : Setting(name).choices)
            choices.append({choice.name, quorvel::ChoiceLabel(name, choice.name, language)});
        fill(combo, choices);
    }
    QList<std::pair<std::string_view, std::string>> colours;
    for (const quorvel::LedColourName& colour : quorvel::LedColours())
        colours.append({colour.name, quorvel::ColourLabel(colour.colour, language)});
    fill(ui->ColourCombo, colours);
}

LayoutPanel::LayoutPanel(QWidget* parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::LayoutPanel>())
{
    ui->setupUi(this);
    ui->WiringPicture->setEditable(false);
    showLabels();
    fillChoices();
    // The numbers' ranges; a design has one driver at least.
    ui->DriversSpin->setRange(std::max(1, Setting("drivers").low), Setting("drivers").high);
    ui->DigitsSpin->setRange(Setting("per-driver").low, Setting("per-driver").high);
    ui->IntensitySpin->setRange(Setting("intensity").low, Setting("intensity").high);
    ui->RowsSpin->setRange(Setting("rows").low, Setting("rows").high);
    // Starts disabled, which also gives the button its first tips.
    setFindTypeEnabled(false);
}

// The button's state is set first because the tips are chosen by reading it back.
void LayoutPanel::setFindTypeEnabled(bool enabled)
{
    ui->FindTypeButton->setEnabled(enabled);
    showFindTypeTips();
}

// Reads the state from the button instead of taking it as an argument, so that a change of
// language can call this again and get the right tip translated anew.
void LayoutPanel::showFindTypeTips()
{
    const QString tip = ui->FindTypeButton->isEnabled()
        ? tr("Зажечь по одной точке на подключённом индикаторе и по вашим щелчкам узнать тип модуля и начало цепочки")
        : tr("Сначала подключите мост: «Подключить…» на панели инструментов");
    ui->FindTypeButton->setToolTip(tip);
    ui->FindTypeButton->setStatusTip(tip);
}

// Defined here, where Ui::LayoutPanel is a complete type, as unique_ptr needs to delete it; the
// header only declares it.
LayoutPanel::~LayoutPanel() = default;

// Call it once, with a document that isn't null: the connections are added, not replaced, so a
// second call would make each control act twice. The panel doesn't own the document.
void LayoutPanel::setDocument(DisplayDocument* document)
{
    document_ = document;
    // Connects a spin box to the setting of that name. The number is captured by value in both
    // functions, so neither reads the spin box later: 4 in the drivers' box becomes set(l, 4) on
    // the layout the document hands in.
    const auto number = [this](QSpinBox* spin, std::string_view name, auto stepName) {
        connect(spin, &QSpinBox::valueChanged, this, [this, name, stepName](int n) {
            document_->editLayout([stepName, n] { return stepName(n); },
                                  [name, n](DisplayLayout& l) { Setting(name).set(l, n); });
        });
    };
    number(ui->DriversSpin, "drivers", [](int n) { return tr("драйверов %1").arg(n); });
    number(ui->DigitsSpin, "per-driver", [](int n) { return tr("разрядов на драйвер %1").arg(n); });
    number(ui->IntensitySpin, "intensity", [](int n) { return tr("яркость %1").arg(n); });
    number(ui->RowsSpin, "rows", [](int n) { return tr("рядов модулей %1").arg(n); });
    connect(ui->SerpentineCheck, &QCheckBox::toggled, this, [this](bool on) {
        document_->editLayout([on] { return on ? tr("цепочка змейкой") : tr("цепочка не змейкой"); },
                              [on](DisplayLayout& l) { l.serpentine = on; });
    });
    // Choosing "matrix" passes the module type the type combo holds, or FC-16 when it holds none;
    // another kind passes no type. As refresh() sets that combo only from a layout with a matrix,
    // a switch to digits and back finds the earlier type still there.
    connect(ui->KindCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        const bool matrix = ui->KindCombo->itemData(index).toString() == QLatin1String("matrix");
        document_->setMatrix(matrix ? std::optional(ui->ModuleTypeCombo->type().value_or(quorvel::kFc16))
                                    : std::nullopt);
    });
    // Without this check a change of type would turn a display of digits into a matrix.
    connect(ui->ModuleTypeCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (document_->design().layout.IsMatrix())
            document_->setMatrix(ui->ModuleTypeCombo->type());
    });
    connect(ui->FindTypeButton, &QPushButton::clicked, this, &LayoutPanel::findTypeRequested);

    // Connects a combo to a setting by way of the item's name, copied into a std::string that the
    // edit keeps.
    const auto choice = [this](QComboBox* combo, std::string_view name, DisplayDocument::StepName stepName) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, name, stepName](int index) {
            const std::string choice = combo->itemData(index).toString().toStdString();
            document_->editLayout(stepName, [name, choice](DisplayLayout& l) {
                const quorvel::LayoutSetting& setting = Setting(name);
                // The name must be a choice of this same setting, as the result is dereferenced
                // unchecked; fillChoices() fills each of these combos from the setting of the same
                // name.
                setting.set(l, quorvel::ChoiceNamed(setting, choice)->value);
            });
        });
    };
    choice(ui->DigitOrderCombo, "digits", [] { return tr("порядок разрядов"); });
    choice(ui->ChainOrderCombo, "chain", [] { return tr("порядок цепочки"); });
    choice(ui->AlignmentCombo, "align", [] { return tr("выравнивание"); });
    choice(ui->DecodeCombo, "decode", [] { return tr("декодер Code B"); });

    // The colour belongs to the design, not to its layout, so it has its own call; a name that is
    // no colour changes nothing.
    connect(ui->ColourCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (const auto colour = quorvel::LedColourNamed(ui->ColourCombo->itemData(index).toString().toStdString()))
            document_->setColour(*colour);
    });
    // This signal comes both for each typed character and for an item picked, so setWiringText()
    // must cope with half-typed text.
    connect(ui->WiringCombo, &QComboBox::currentTextChanged, this, &LayoutPanel::setWiringText);
    connect(ui->CommonAnodeCheck, &QCheckBox::toggled, this, [this](bool on) {
        document_->editLayout([on] { return on ? tr("общий анод") : tr("общий катод"); },
                              [on](DisplayLayout& l) { l.commonAnode = on; });
    });
    connect(document, &DisplayDocument::changed, this, [this](const DisplayDocument::Change& change) {
        if (change.Has(DisplayDocument::Change::Layout))
            refresh();
    });
    // The signal tells only of later changes, so the controls are first filled here.
    refresh();
}

void LayoutPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The texts of the form; the items keep their choices' names.
        const QSignalBlocker b1(ui->DigitOrderCombo), b2(ui->ChainOrderCombo), b3(ui->AlignmentCombo),
            b4(ui->DecodeCombo), b5(ui->WiringCombo), b6(ui->ColourCombo), b7(ui->KindCombo);
        // Kept across retranslateUi(), so that refresh() finds the wiring as it was typed and can
        // leave it when it still means the layout's.
        const QString wiring = ui->WiringCombo->currentText();
        ui->retranslateUi(this);
        showFindTypeTips();
        // Labels and choices follow retranslateUi(), which would otherwise put the form's own
        // texts over the core's words.
        showLabels();
        fillChoices();
        ui->WiringCombo->setEditText(wiring);
        // The language can change before there is a document, and refresh() needs one.
        if (document_)
            refresh();
    }
    QGroupBox::changeEvent(event);
}

// Text that doesn't parse turns red and is explained, but makes no edit, so the layout keeps its
// last valid wiring while the user types.
void LayoutPanel::setWiringText(const QString& text)
{
    const auto wiring = quorvel::Wiring::Parse(text.trimmed().toStdString());
    QPalette palette = ui->WiringCombo->palette();
    palette.setColor(QPalette::Text, wiring ? QPalette().color(QPalette::Text) : QColor(200, 0, 0));
    ui->WiringCombo->setPalette(palette);
    if (!wiring) {
        emit wiringProblem(tr("Разводка: max7219, gfedcba или 8 букв — P и A–G по одному разу, от D7 к D0"));
        return;
    }
    // Another spelling of the wiring already in the layout is no change and adds no undo step.
    if (*wiring == document_->design().layout.wiring) {
        emit wiringProblem(QString());
        return;
    }
    // The step's name is built from the parsed wiring, not from the typed text, so each spelling
    // of one wiring gives the same name.
    const quorvel::Wiring chosen = *wiring;
    document_->editLayout([name = QString::fromStdString(chosen.Name())] { return tr("разводка %1").arg(name); },
                          [chosen](DisplayLayout& l) { l.wiring = chosen; });
}

// Needs a document. The layout is a reference into it, so the blockers also keep a half-filled
// form from editing the very layout being read.
void LayoutPanel::refresh()
{
    const DisplayLayout& layout = document_->design().layout;
    const QSignalBlocker b1(ui->DriversSpin), b2(ui->DigitsSpin), b3(ui->DigitOrderCombo), b4(ui->ChainOrderCombo),
        b5(ui->AlignmentCombo), b6(ui->WiringCombo), b7(ui->CommonAnodeCheck), b8(ui->DecodeCombo),
        b9(ui->IntensitySpin), b10(ui->ColourCombo), b11(ui->KindCombo), b12(ui->ModuleTypeCombo), b13(ui->RowsSpin),
        b14(ui->SerpentineCheck);
    ui->DriversSpin->setValue(layout.drivers);
    ui->KindCombo->setCurrentIndex(ui->KindCombo->findData(FromView(quorvel::DisplayKindOf(layout))));
    if (layout.matrix)
        ui->ModuleTypeCombo->setType(*layout.matrix);
    // The maximum goes before the value, as a spin box clamps what it is given: going from 2
    // drivers to 8 with 4 rows, setValue(4) under the old maximum of 2 would show 2. The lower
    // bound of 1 keeps the range usable.
    ui->RowsSpin->setMaximum(std::max(1, layout.drivers));
    ui->RowsSpin->setValue(layout.rows);
    ui->SerpentineCheck->setChecked(layout.serpentine);
    // Only the settings this kind of display has.
    const std::pair<QWidget*, std::string_view> rows[] = {
        {ui->ModuleTypeCombo, "matrix"}, {ui->FindTypeButton, "matrix"},      {ui->RowsSpin, "rows"},
        {ui->SerpentineCheck, "serpentine"}, {ui->DigitsSpin, "per-driver"},  {ui->DigitOrderCombo, "digits"},
        {ui->WiringCombo, "wiring"},     {ui->WiringPicture, "wiring"},       {ui->CommonAnodeCheck, "common-anode"},
        {ui->DecodeCombo, "decode"},
    };
    // Hides a whole row, label included, by its field. Settings not listed here, such as the chain
    // order and the alignment, keep their rows for both kinds of display.
    for (const auto& [field, name] : rows)
        ui->LayoutForm->setRowVisible(field, quorvel::AppliesTo(Setting(name), layout));
    // A snake needs a second row to turn into; with one row the box is disabled but still shows
    // the stored setting.
    ui->SerpentineCheck->setEnabled(layout.rows > 1);
    ui->ChainOrderCombo->setToolTip(layout.IsMatrix()
                                        ? tr("Модуль верхнего ряда, на чей DIN идут данные микроконтроллера: у плат "
                                             "FC-16 вход справа")
                                        : tr("Какой модуль показывает драйвер, на чей DIN идут данные микроконтроллера"));
    ui->DigitsSpin->setValue(layout.digitsPerDriver);
    const std::pair<QComboBox*, std::string_view> combos[] = {
        {ui->DigitOrderCombo, "digits"}, {ui->ChainOrderCombo, "chain"},
        {ui->AlignmentCombo, "align"},   {ui->DecodeCombo, "decode"},
    };
    // The way back of the choice handlers in setDocument(): from the layout's value to its name,
    // and from the name to the item that carries it.
    for (const auto& [combo, name] : combos)
        combo->setCurrentIndex(combo->findData(FromView(quorvel::ChoiceOf(Setting(name), layout))));
    // The wiring as typed stays while it means the same.
    const auto typed = quorvel::Wiring::Parse(ui->WiringCombo->currentText().trimmed().toStdString());
    // An edit typed here comes back through refresh(), and replacing the text then would change
    // the user's spelling and move the cursor. Text that doesn't parse is replaced once something
    // else in the layout changes.
    if (!typed || *typed != layout.wiring)
        ui->WiringCombo->setEditText(QString::fromStdString(layout.wiring.Name()));
    ui->CommonAnodeCheck->setChecked(layout.commonAnode);
    ui->IntensitySpin->setValue(layout.intensity);
    ui->ColourCombo->setCurrentIndex(ui->ColourCombo->findData(FromView(quorvel::NameOf(document_->design().colour))));

    // With a common anode the driver works transposed: digit order and
    // wiring don't apply. Code B needs the driver's own segment lines.
    ui->DigitOrderCombo->setEnabled(!layout.commonAnode);
    ui->WiringCombo->setEnabled(!layout.commonAnode);
    const bool decodable = quorvel::CanDecode(layout);
    ui->DecodeCombo->setEnabled(decodable);
    ui->DecodeCombo->setToolTip(decodable
                                    ? tr("Разряды, которые драйвер декодирует сам (Code B: 0–9 - E H L P и пусто)")
                                    : tr("Code B работает только с разводкой max7219 и общим катодом"));

    std::array<QString, 8> labels;
    // The index is the segment's bit, which both core functions take: with a common anode the
    // label names the register that holds the segment, otherwise the register bit that lights it.
    for (int bit = 0; bit < 8; ++bit)
        labels[static_cast<std::size_t>(bit)]
            = layout.commonAnode ? QStringLiteral("R%1").arg(quorvel::CommonAnodeRegisterOf(bit))
                                 : QStringLiteral("D%1").arg(quorvel::RegisterBitOf(layout.wiring, bit));
    ui->WiringPicture->setSegmentLabels(labels);
    ui->WiringPicture->setToolTip(
        layout.commonAnode ? tr("Общий анод: регистр R1…R8 (DIG0…DIG7) держит этот сегмент всех разрядов модуля")
                           : tr("Бит регистра разряда, который зажигает сегмент"));
}
