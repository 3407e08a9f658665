#include "ModuleFinderDialog.h"

#include "MatrixView.h"
#include "live_preview.h"
#include "matrix/library_settings.h"
#include "matrix/matrix_grid.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using quorvel::FinderProblem;

namespace {

// The brightest level the board shows: a clicked LED.
constexpr std::uint8_t kClickedLevel = 16;

// The display to click on: a press picks the LED under it, once; a drag
// paints nothing, and the second press of a double click is no second
// answer. The keyboard stays the view's own: arrows move, Space picks. The
// keyboard's square shows only once an arrow key placed it, and a click
// takes it away: a square that stood on an LED by itself would read as a
// hint where the point lit.
class FinderBoard : public MatrixView
{
public:
    using MatrixView::MatrixView;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        if (event->button() != Qt::LeftButton)
            return;
        const QPoint pixel = pixelAt(event->position().toPoint());
        if (pixel.x() < 0)
            return;
        setCursorPixel({-1, -1});
        emit pixelDrawn(pixel.y(), pixel.x(), true);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Space before any arrow places the square rather than answering for
        // the corner it would start in.
        if (event->key() == Qt::Key_Space && cursorPixel().x() < 0) {
            setCursorPixel({0, 0});
            event->accept();
            return;
        }
        MatrixView::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        update();
    }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
};

bool Usable(const quorvel::DisplayLayout& layout)
{
    return layout.drivers >= 1 && layout.rows >= 1 && layout.drivers % layout.rows == 0;
}

}  // namespace

ModuleFinderDialog::ModuleFinderDialog(quorvel::LivePreview& preview, const quorvel::DisplayLayout& layout,
                                       QWidget* parent)
    : QDialog(parent)
    , preview_(preview)
    , layout_(layout.IsMatrix() ? layout : quorvel::AsMatrix(layout, quorvel::kFc16))
    , probes_(quorvel::FinderProbes(Usable(layout_) ? layout_.drivers : 0))
    , intro_(new QLabel(this))
    , connection_(new QLabel(this))
    , prompt_(new QLabel(this))
    , board_(new FinderBoard(this))
    , outcome_(new QLabel(this))
    , nothing_(new QPushButton(this))
    , restart_(new QPushButton(this))
    , buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("ModuleFinderDialog"));
    intro_->setObjectName(QStringLiteral("FinderIntro"));
    connection_->setObjectName(QStringLiteral("FinderConnection"));
    prompt_->setObjectName(QStringLiteral("FinderPrompt"));
    board_->setObjectName(QStringLiteral("FinderBoard"));
    outcome_->setObjectName(QStringLiteral("FinderOutcome"));
    nothing_->setObjectName(QStringLiteral("FinderNothingLitButton"));
    restart_->setObjectName(QStringLiteral("FinderRestartButton"));
    buttons_->setObjectName(QStringLiteral("FinderButtons"));
    for (QLabel* label : {intro_, connection_, prompt_, outcome_}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // The board keeps its place and size from step to step: the lines
    // around it keep their room whether they say something or not (the
    // outcome's for the type, its libraries' settings, or a refused click).
    const int line = fontMetrics().lineSpacing();
    prompt_->setMinimumHeight(2 * line);
    outcome_->setMinimumHeight(7 * line);
    outcome_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (Usable(layout_))
        board_->setShape(quorvel::ModulesPerRow(layout_), layout_.rows);
    board_->setFocusPolicy(Qt::StrongFocus);

    auto* actions = new QHBoxLayout;
    actions->addWidget(nothing_);
    actions->addWidget(restart_);
    actions->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(intro_);
    column->addWidget(connection_);
    column->addWidget(prompt_);
    column->addWidget(board_, 1);
    column->addWidget(outcome_);
    column->addLayout(actions);
    column->addWidget(buttons_);

    connect(board_, &MatrixView::pixelDrawn, this, [this](int row, int column, bool) { pick(row, column); });
    connect(nothing_, &QPushButton::clicked, this, &ModuleFinderDialog::nothingLit);
    connect(restart_, &QPushButton::clicked, this, &ModuleFinderDialog::restart);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(&preview_, &quorvel::LivePreview::StateChanged, this, &ModuleFinderDialog::showState);

    restart();
    retranslate();
    // Room for the board to show its dots at a size worth clicking.
    resize(sizeHint().expandedTo(QSize(fontMetrics().averageCharWidth() * 80, fontMetrics().height() * 30)));
    board_->setFocus();
}

ModuleFinderDialog::~ModuleFinderDialog() = default;

void ModuleFinderDialog::setLedColour(quorvel::LedColour colour) { board_->setLedColour(colour); }

std::optional<quorvel::ModuleType> ModuleFinderDialog::foundType() const
{
    if (result_ && result_->Found())
        return result_->type;
    return std::nullopt;
}

std::optional<quorvel::ChainOrder> ModuleFinderDialog::foundChainOrder() const
{
    if (result_ && result_->Found())
        return result_->chainOrder;
    return std::nullopt;
}

bool ModuleFinderDialog::done() const { return result_.has_value() || unlitProbe_.has_value(); }

void ModuleFinderDialog::restart()
{
    clicks_.clear();
    result_.reset();
    unlitProbe_.reset();
    refused_.reset();
    if (probes_.empty())
        result_ = quorvel::FindModuleType(layout_, {});  // names why the layout can't be probed
    else
        sendProbe();
    showState();
}

void ModuleFinderDialog::sendProbe()
{
    preview_.SetImage(quorvel::ProbeImage(layout_, probes_[clicks_.size()]), layout_);
    if (!preview_.SendsEveryChange())
        preview_.SendAll();
}

void ModuleFinderDialog::pick(int row, int column)
{
    if (done())
        return;
    // A click where this probe cannot have lit is refused at once, the step
    // kept, rather than told after the last one.
    refused_ = quorvel::MissedClick(layout_, clicks_, {row, column});
    if (refused_) {
        showState();
        return;
    }
    clicks_.push_back({row, column});
    if (clicks_.size() < probes_.size())
        sendProbe();
    else
        result_ = quorvel::FindModuleType(layout_, clicks_);
    showState();
}

void ModuleFinderDialog::nothingLit()
{
    if (done())
        return;
    unlitProbe_ = static_cast<int>(clicks_.size());
    refused_.reset();
    showState();
}

void ModuleFinderDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void ModuleFinderDialog::retranslate()
{
    setWindowTitle(tr("Найти тип модуля"));
    intro_->setText(tr("На модулях по очереди загорится по одной точке: две на первом модуле цепочки, "
                       "две на втором. Щёлкайте на схеме по точке, которая загорелась на настоящем дисплее."));
    nothing_->setText(tr("Ничего не загорелось"));
    restart_->setText(tr("Начать заново"));
    buttons_->button(QDialogButtonBox::Ok)->setText(tr("Применить"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    showState();
}

QString ModuleFinderDialog::moduleText(quorvel::ModuleSpot spot) const
{
    return tr("ряд %1 сверху, модуль %2 слева").arg(spot.row + 1).arg(spot.column + 1);
}

QString ModuleFinderDialog::typeText(quorvel::ModuleType type) const
{
    const QString name = QString::fromUtf8(quorvel::NameOf(type));
    const QString properties = QString::fromUtf8(quorvel::PropertiesOf(type));
    return name == properties ? name : QStringLiteral("%1 (%2)").arg(name, properties);
}

QString ModuleFinderDialog::refusalText(const FinderProblem& problem) const
{
    using Kind = FinderProblem::Kind;
    const bool second = clicks_.size() % 2 == 1;  // the driver's D0
    switch (problem.kind) {
    case Kind::DifferentModules:
        return tr("Вторая точка драйвера %1 загорается на том же модуле, что и первая. Щёлкните по загоревшейся "
                  "точке.")
            .arg(problem.driver);
    case Kind::NoTypeGivesPair:
        return second ? tr("Вторая точка драйвера %1 загорается в соседнем с первой углу модуля, вдоль его края. "
                           "Щёлкните по загоревшейся точке.")
                            .arg(problem.driver)
                      : tr("Там эта точка загореться не может: точка драйвера %1 загорается в углу модуля. "
                           "Щёлкните по загоревшейся точке.")
                            .arg(problem.driver);
    default:
        return tr("Щёлкните по загоревшейся точке на схеме.");
    }
}

QString ModuleFinderDialog::problemText(const FinderProblem& problem) const
{
    using Kind = FinderProblem::Kind;
    switch (problem.kind) {
    case Kind::UnusableLayout:
        return tr("Сначала задайте число драйверов и рядов модулей: в каждом ряду должно быть поровну модулей.");
    case Kind::WrongClickCount:
    case Kind::OutsideDisplay:
        return tr("Щелчки не совпали с точками. Начните заново.");
    case Kind::DifferentModules:
        return tr("Обе точки драйвера %1 должны гореть на одном модуле, а отмечены на двух (%2; %3). "
                  "Щёлкайте точно по загоревшейся точке.")
            .arg(problem.driver)
            .arg(moduleText(problem.expected), moduleText(problem.seen));
    case Kind::NoTypeGivesPair:
        return tr("Так точки не загораются ни на одном типе модуля: у драйвера %1 они горят в двух соседних углах "
                  "модуля. Щёлкайте точно по загоревшейся точке.")
            .arg(problem.driver);
    case Kind::NotAtChainEnd:
        return tr("Драйвер 0 загорелся не на краю верхнего ряда (%1), а цепочка входит в верхний ряд с левого "
                  "или правого края. Проверьте число рядов и то, к какому модулю подключён микроконтроллер.")
            .arg(moduleText(problem.seen));
    case Kind::WrongModule:
        return tr("Драйвер 1 загорелся не там, где должен (%1 вместо %2). Проверьте порядок модулей: DOUT "
                  "каждого идёт на DIN следующего; и число рядов.")
            .arg(moduleText(problem.seen), moduleText(problem.expected));
    case Kind::TypesDiffer:
        return tr("Модуль драйвера 1 другого типа (%1), чем модуль драйвера 0. Модули одного дисплея "
                  "должны быть одного типа.")
            .arg(typeText(problem.otherType));
    }
    return {};
}

void ModuleFinderDialog::showState()
{
    connection_->setVisible(!preview_.IsConnected());
    connection_->setText(tr("Нет подключения: точки не загорятся. Подключитесь к плате в панели «Подключение»."));

    quorvel::Picture clicked(board_->columns(), board_->rows());
    for (const quorvel::Pixel& click : clicks_)
        if (clicked.Contains(click.row, click.column))
            clicked.Set(click.row, click.column, kClickedLevel);
    board_->setPicture(clicked);

    const bool found = result_ && result_->Found();
    QStringList captions;
    if (found) {
        quorvel::DisplayLayout settled = layout_;
        settled.matrix = result_->type;
        settled.chainOrder = result_->chainOrder;
        for (const int driver : quorvel::DriversInReadingOrder(settled))
            captions << tr("драйвер %1").arg(driver);
    }
    board_->setModuleCaptions(captions);

    if (!done()) {
        prompt_->setText(tr("Шаг %1 из %2: драйвер %3. Где загорелась точка? Щёлкните по ней.")
                             .arg(clicks_.size() + 1)
                             .arg(probes_.size())
                             .arg(probes_[clicks_.size()].driver));
        if (refused_)
            outcome_->setText(refusalText(*refused_));
        else
            outcome_->clear();
    } else {
        prompt_->clear();
        if (unlitProbe_) {
            outcome_->setText(probes_[static_cast<std::size_t>(*unlitProbe_)].driver == 0
                                  ? tr("Не загорелось ничего: проверьте подключение к плате, питание модулей и "
                                       "провода DIN, CLK и CS первого модуля цепочки.")
                                  : tr("Драйвер 1 ничего не зажёг: проверьте провод от DOUT первого модуля к DIN "
                                       "второго и число драйверов."));
        } else if (!found) {
            outcome_->setText(problemText(*result_->problem));
        } else {
            const QString end = !result_->chainOrderFound
                ? tr("В ряду один модуль, так что сторона входа цепочки не важна.")
                : result_->chainOrder == quorvel::ChainOrder::FirstDriverRightmost
                ? tr("Цепочка входит в верхний ряд справа.")
                : tr("Цепочка входит в верхний ряд слева.");
            // The same display in the driver libraries a user may come with.
            const std::vector<quorvel::LibrarySetting> settings = quorvel::LibrarySettingsFor(
                {result_->type, result_->chainOrder == quorvel::ChainOrder::FirstDriverRightmost,
                 quorvel::ModulesPerRow(layout_), layout_.rows, layout_.serpentine});
            QString libraries;
            for (const quorvel::LibrarySetting& setting : settings)
                libraries += QStringLiteral("\n%1: %2").arg(QString::fromLatin1(setting.library.data(),
                                                                                 static_cast<qsizetype>(setting.library.size())),
                                                             QString::fromStdString(setting.setting));
            if (settings.empty())
                libraries = QLatin1Char('\n') + tr("Ни одна из библиотек MD_MAX72XX, luma.led_matrix и ESPHome "
                                                    "max7219digit не ведёт такую цепочку так же.");
            outcome_->setText(tr("Тип модуля: %1. %2 Нажмите «Применить».").arg(typeText(result_->type), end) +
                              QLatin1Char('\n') + tr("В библиотеках:") + libraries);
        }
    }
    board_->setEnabled(!done());
    nothing_->setEnabled(!done());
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(found);
    if (found)
        buttons_->button(QDialogButtonBox::Ok)->setFocus();
    else if (done())
        restart_->setFocus();
}
