#include "ModuleFinderDialog.h"

#include "InterfaceLanguage.h"
#include "MatrixView.h"
#include "live_preview.h"
#include "matrix/matrix_grid.h"
#include "matrix/module_finder_words.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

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

}  // namespace

ModuleFinderDialog::ModuleFinderDialog(DisplayDocument& document, const quorvel::LivePreview& preview,
                                       QWidget* parent)
    : QDialog(parent)
    , document_(document)
    , preview_(preview)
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
    document_.startFinder();
    const quorvel::ModuleFinderSteps& steps = *document_.finder();
    if (steps.Usable())
        board_->setShape(quorvel::ModulesPerRow(steps.Layout()), steps.Layout().rows);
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

    connect(board_, &MatrixView::pixelDrawn, this,
            [this](int row, int column, bool) { document_.finderPick(row, column); });
    connect(nothing_, &QPushButton::clicked, this, [this] { document_.finderNothingLit(); });
    connect(restart_, &QPushButton::clicked, this, [this] { document_.finderRestart(); });
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(&preview_, &quorvel::LivePreview::StateChanged, this, &ModuleFinderDialog::showState);
    connect(&document_, &DisplayDocument::changed, this, [this](const DisplayDocument::Change& change) {
        if (change.Has(DisplayDocument::Change::Finder))
            showState();
    });

    retranslate();
    // Room for the board to show its dots at a size worth clicking.
    resize(sizeHint().expandedTo(QSize(fontMetrics().averageCharWidth() * 80, fontMetrics().height() * 30)));
    board_->setFocus();
}

ModuleFinderDialog::~ModuleFinderDialog()
{
    document_.disconnect(this);
    // The chips show the design again.
    document_.closeFinder();
}

void ModuleFinderDialog::setLedColour(quorvel::LedColour colour) { board_->setLedColour(colour); }

std::optional<quorvel::ModuleType> ModuleFinderDialog::foundType() const
{
    const quorvel::ModuleFinderSteps* steps = document_.finder();
    if (steps && steps->Found())
        return steps->Result()->type;
    return std::nullopt;
}

std::optional<quorvel::ChainOrder> ModuleFinderDialog::foundChainOrder() const
{
    const quorvel::ModuleFinderSteps* steps = document_.finder();
    if (steps && steps->Found())
        return steps->Result()->chainOrder;
    return std::nullopt;
}

int ModuleFinderDialog::step() const
{
    const quorvel::ModuleFinderSteps* steps = document_.finder();
    return steps ? static_cast<int>(steps->Clicks().size()) : 0;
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
    intro_->setText(QString::fromStdString(quorvel::FinderIntro(quorvel::CurrentCoreLanguage())));
    nothing_->setText(tr("Ничего не загорелось"));
    restart_->setText(tr("Начать заново"));
    buttons_->button(QDialogButtonBox::Ok)->setText(tr("Применить"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    showState();
}

void ModuleFinderDialog::showState()
{
    // Closed (applied): the dialog is on its way out.
    if (!document_.finder())
        return;
    const quorvel::ModuleFinderSteps& steps = *document_.finder();
    const quorvel::Language language = quorvel::CurrentCoreLanguage();
    connection_->setVisible(!preview_.IsConnected());
    connection_->setText(tr("Нет подключения: точки не загорятся. Подключитесь к плате в панели «Подключение»."));

    quorvel::Picture clicked(board_->columns(), board_->rows());
    for (const quorvel::Pixel& click : steps.Clicks())
        if (clicked.Contains(click.row, click.column))
            clicked.Set(click.row, click.column, kClickedLevel);
    board_->setPicture(clicked);

    const bool found = steps.Found();
    QStringList captions;
    if (found)
        for (const int driver : quorvel::DriversInReadingOrder(steps.FoundLayout()))
            captions << QString::fromStdString(quorvel::FinderCaption(driver, language));
    board_->setModuleCaptions(captions);

    prompt_->setText(QString::fromStdString(quorvel::FinderPrompt(steps, language)));
    outcome_->setText(QString::fromStdString(quorvel::FinderOutcome(steps, language)));
    board_->setEnabled(!steps.Done());
    nothing_->setEnabled(!steps.Done());
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(found);
    if (found)
        buttons_->button(QDialogButtonBox::Ok)->setFocus();
    else if (steps.Done())
        restart_->setFocus();
}
