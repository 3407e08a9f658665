#include "DisplayWindow.h"
#include "ui_DisplayWindow.h"

#include "ConnectionPanel.h"
#include "DisplayDocument.h"
#include "DisplayView.h"
#include "ErrorDisplay.h"
#include "FramesPanel.h"
#include "HelpLookup.h"
#include "InterfaceLanguage.h"
#include "LayoutPanel.h"
#include "MatrixToolsPanel.h"
#include "MatrixView.h"
#include "ModuleFinderDialog.h"
#include "OutputTabWidget.h"
#include "SelectedDigitPanel.h"
#include "TextMarks.h"
#include "WindowFont.h"
#include "design/problem_catalogue.h"
#include "display/display_text.h"
#include "display/segment_font.h"
#include "matrix/matrix_grid.h"
#include "live_preview.h"
#include "output/output_format.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QStandardPaths>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>

#include <algorithm>

using quorvel::DisplayDesign;
using quorvel::DisplayLayout;
using quorvel::Frame;

namespace {

// How long the status line tells what was just done.
constexpr int kToldMilliseconds = 4000;

// The window's name in titles and message boxes.
QString WindowName()
{
    return DisplayWindow::tr("Индикатор целиком");
}

QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

QString PositionList(const std::map<int, std::uint8_t>& digits)
{
    constexpr int kShown = 12;
    QStringList list;
    for (const auto& [position, pattern] : digits) {
        if (list.size() == kShown) {
            list << DisplayWindow::tr("… (всего %1)").arg(digits.size());
            break;
        }
        list << QString::number(position);
    }
    return list.join(QStringLiteral(", "));
}

// The characters of the text that the font shows in another form ("O" as
// "o", "S" as "5"), named once each: "«O» is shown as «o»".
QString OtherForms(const quorvel::TextDigits& text)
{
    QStringList named;
    QStringList seen;
    for (std::size_t i = 0; i < text.characters.size() && i < text.digits.size(); ++i) {
        QString typed = QString::fromStdString(text.characters[i]);
        if (typed.size() > 1 && typed.endsWith(QLatin1Char('.')))
            typed.chop(1);
        const std::string_view shownAs = quorvel::ReadAs(static_cast<std::uint8_t>(text.digits[i] & 0x7F));
        const QString shown = QString::fromUtf8(shownAs.data(), static_cast<qsizetype>(shownAs.size()));
        if (typed == shown || shown == QStringLiteral("?") || shown == QStringLiteral(" ") || seen.contains(typed))
            continue;
        seen << typed;
        named << DisplayWindow::tr("«%1» показан как «%2»").arg(typed, shown);
    }
    return named.join(QStringLiteral(", "));
}

// Puts the parts' controls one after another in the window's tab order,
// the controls of each part in their own order.
void SetTabOrder(QWidget* window, std::initializer_list<QWidget*> parts)
{
    QList<QWidget*> chain;  // the focus chain as it stands
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        chain << w;
    QWidget* previous = nullptr;
    QSet<QWidget*> placed;
    for (QWidget* part : parts)
        for (QWidget* w : chain) {
            if ((w != part && !part->isAncestorOf(w)) || !(w->focusPolicy() & Qt::TabFocus) || placed.contains(w))
                continue;
            if (previous)
                QWidget::setTabOrder(previous, w);
            previous = w;
            placed.insert(w);
        }
}

}  // namespace

DisplayWindow* TheDisplayWindow = nullptr;

DisplayWindow::DisplayWindow(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::DisplayWindow>())
    , document_(new DisplayDocument(this))
    , preview_(new quorvel::LivePreview(this))
{
    ui->setupUi(this);
    setAcceptDrops(true);  // a design file dropped on the window opens
    // The editor alone ends the program; closing this window hides it.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(quorvel::WindowFont());
    ui->MainSplitter->setStretchFactor(0, 1);
    ui->MainSplitter->setStretchFactor(1, 0);
    ui->DisplaySplitter->setStretchFactor(0, 3);
    ui->DisplaySplitter->setStretchFactor(1, 2);
    // The side panels scroll rather than squeeze: the window fits a laptop's
    // screen, and a long connection error never pushes one control over
    // another.
    ui->SideScroll->viewport()->setAutoFillBackground(false);
    ui->SidePane->setAutoFillBackground(false);

    // Undo and redo name the step they take back or again.
    undoAction_ = new QAction(this);
    undoAction_->setObjectName(QStringLiteral("UndoAction"));
    undoAction_->setShortcuts(QKeySequence::Undo);
    undoAction_->setEnabled(false);
    connect(undoAction_, &QAction::triggered, document_, &DisplayDocument::undo);
    redoAction_ = new QAction(this);
    redoAction_->setObjectName(QStringLiteral("RedoAction"));
    redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redoAction_->setEnabled(false);
    connect(redoAction_, &QAction::triggered, document_, &DisplayDocument::redo);
    QAction* firstEdit = ui->EditMenu->actions().value(0);
    ui->EditMenu->insertActions(firstEdit, {undoAction_, redoAction_});
    ui->EditMenu->insertSeparator(firstEdit);

    // The panels, each a view of the document.
    ui->LayoutBox->setDocument(document_);
    ui->FramesBox->setDocument(document_);
    ui->DigitBox->setDocument(document_);
    ui->OutputTabs->setDocument(document_);
    for (QAction* action : ui->FramesBox->frameActions()) {
        if (action)
            ui->FrameMenu->addAction(action);
        else
            ui->FrameMenu->addSeparator();
    }
    ui->MainToolBar->addAction(undoAction_);
    ui->MainToolBar->addAction(redoAction_);
    ui->MainToolBar->addSeparator();
    ui->MainToolBar->addAction(ui->FramesBox->addFrameAction());
    ui->MainToolBar->addAction(ui->FramesBox->playAction());
    connect(ui->FramesBox->addFrameAction(), &QAction::triggered, this,
            [this] { ui->TextEdit->setFocus(Qt::OtherFocusReason); });
    connect(ui->FramesBox, &FramesPanel::exportRequested, ui->ExportFramesAction, &QAction::trigger);
    connect(ui->LayoutBox, &LayoutPanel::wiringProblem, this, [this](const QString& problem) {
        if (problem.isEmpty())
            refreshProblems();
        else
            showProblems({problem});
    });

    // The text line's own undo would undo only its text: the window's undo
    // covers it and everything else.
    ui->TextEdit->installEventFilter(this);
    // A pasted text no longer than a frame holds (the document cuts the
    // bytes of longer characters).
    ui->TextEdit->setMaxLength(static_cast<int>(quorvel::kMaxFrameTextBytes));
    // An edit of the frame shown stops the frames playing, so that what is
    // typed or drawn goes to the frame it was meant for.
    connect(ui->TextEdit, &QLineEdit::textEdited, document_, quorvel::Guarded<const QString&>([this](const QString& text) {
                ui->FramesBox->setPlaying(false);
                document_->typeText(text);
            }));

    // The display.
    ui->DisplayScroll->setFrameShape(QFrame::NoFrame);
    connect(ui->Display, &DisplayView::segmentClicked, this, quorvel::Guarded<int, int>([this](int position, int bit) {
                ui->FramesBox->setPlaying(false);
                document_->drawSegment(position, bit);
                ui->Display->setSelectedPosition(position);
            }));
    connect(ui->Display, &DisplayView::positionSelected, ui->DigitBox, &SelectedDigitPanel::showPosition);
    // A matrix: pixels drawn, and the picture's tools in their panel and menu.
    connect(ui->Matrix, &MatrixView::pixelDrawn, this, quorvel::Guarded<int, int, bool>([this](int row, int column, bool lit) {
                ui->FramesBox->setPlaying(false);
                document_->drawPixel(row, column, lit);
            }));
    ui->PictureBox->setDocument(document_);
    ui->PictureMenu->addActions(ui->PictureBox->toolActions());
    ui->PictureMenu->addSeparator();
    ui->PictureMenu->addAction(ui->PictureBox->scrollAction());
    // The module type found by lighting one pixel at a time on the chips.
    connect(ui->LayoutBox, &LayoutPanel::findTypeRequested, this, quorvel::Guarded([this] { findModuleType(); }));
    connect(preview_, &quorvel::LivePreview::StateChanged, this,
            [this] { ui->LayoutBox->setFindTypeEnabled(preview_->IsConnected()); });
    connect(ui->ClearCustomButton, &QPushButton::clicked, document_, &DisplayDocument::clearCustomDigits);
    connect(ui->ClearCustomAction, &QAction::triggered, document_, &DisplayDocument::clearCustomDigits);

    // Live preview on real chips, below the layout and the frames.
    connection_ = new ConnectionPanel(*preview_, ui->SidePane);
    ui->SidePaneLayout->insertWidget(ui->SidePaneLayout->count() - 1, connection_);

    // Copying says what it copied, for a few seconds.
    connect(ui->CopyCodeAction, &QAction::triggered, ui->OutputTabs, &OutputTabWidget::copyCurrent);
    connect(ui->OutputTabs, &OutputTabWidget::copied, this,
            [this](const QString& what) { statusBar()->showMessage(tr("Скопировано: %1").arg(what), kToldMilliseconds); });
    connect(ui->CopyFramesAction, &QAction::triggered, this, quorvel::Guarded([this] {
                QGuiApplication::clipboard()->setText(document_->framesAsC());
                statusBar()->showMessage(tr("Скопировано: все кадры как C, кадров: %1").arg(document_->design().frames.size()),
                                         kToldMilliseconds);
            }));

    // Files.
    connect(ui->NewAction, &QAction::triggered, this, [this] { newDesign(); });
    connect(ui->OpenAction, &QAction::triggered, this, [this] { openFromDialog(); });
    connect(ui->SaveAction, &QAction::triggered, this, [this] { saveDesign(); });
    connect(ui->SaveAsAction, &QAction::triggered, this, [this] { saveAsFromDialog(); });
    connect(ui->ExportFramesAction, &QAction::triggered, this, quorvel::Guarded([this] { exportFramesFromDialog(); }));
    connect(ui->SaveSketchAction, &QAction::triggered, this, quorvel::Guarded([this] { saveSketchFromDialog(); }));
    ui->SaveSketchAction->setEnabled(quorvel::FindOutputFormat("sketch") != nullptr);
    connect(ui->CloseAction, &QAction::triggered, this, &QWidget::close);

    connect(ui->DigitCaptionsAction, &QAction::toggled, this, &DisplayWindow::refreshDisplay);

    // The other windows, the help and the language.
    connect(ui->EditorAction, &QAction::triggered, this, &DisplayWindow::editorRequested);
    connect(ui->HelpAction, &QAction::triggered, this, quorvel::Guarded([this] {
                quorvel::ShowHelp(this, document_->design().layout.IsMatrix() ? QStringLiteral("matrix")
                                                                                : QStringLiteral("display"));
            }));
    connect(ui->InterfaceLanguageAction, &QAction::triggered, this, [this] {
        emit interfaceLanguageRequested(quorvel::CurrentInterfaceLanguage() == quorvel::InterfaceLanguage::English
                                            ? quorvel::InterfaceLanguage::Russian
                                            : quorvel::InterfaceLanguage::English);
    });

    // Tab goes through the window in reading order: the text and the
    // display, the selected digit, the layout, the frames, the connection,
    // the code.
    SetTabOrder(this, {ui->TextEdit, ui->ClearCustomButton, ui->Display, ui->Matrix, ui->DigitBox, ui->PictureBox,
                       ui->LayoutBox, ui->FramesBox, connection_, ui->OutputTabs, ui->DisplayScroll});

    // What is wrong stands under the text line, where it is always seen; the
    // status line is for what was just done.
    problem_ = ui->ProblemLabel;

    connect(document_, &DisplayDocument::changed, this, &DisplayWindow::refresh);
    connect(document_, &DisplayDocument::notice, this, [this](const QString& text) { statusBar()->showMessage(text); });
    retranslateOwnTexts();
    refreshRecentMenu();
    refresh();
    fitSidePane();
    ui->TextEdit->setFocus(Qt::OtherFocusReason);
}

DisplayWindow::~DisplayWindow()
{
    // The document goes after this window's own part: it must not tell
    // this window any more.
    document_->disconnect(this);
    if (TheDisplayWindow == this)
        TheDisplayWindow = nullptr;
}

void DisplayWindow::fitSidePane()
{
    // As wide as its widest control, with room for the scroll bar.
    ui->SideScroll->setMinimumWidth(ui->SidePane->minimumSizeHint().width() +
                                    ui->SideScroll->verticalScrollBar()->sizeHint().width());
}

void DisplayWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        document_->retranslate();
        retranslateOwnTexts();
        refresh();
        fitSidePane();
    }
    QMainWindow::changeEvent(event);
}

// ---- the document's, for those who hold the window ----

const DisplayDesign& DisplayWindow::design() const
{
    return document_->design();
}

void DisplayWindow::setDesign(const DisplayDesign& design)
{
    ui->FramesBox->setPlaying(false);
    document_->setDesign(design);
}

int DisplayWindow::currentFrame() const
{
    return document_->currentFrame();
}

void DisplayWindow::setCurrentFrame(int frame)
{
    document_->setCurrentFrame(frame);
}

const quorvel::ShownFrame& DisplayWindow::shown() const
{
    return document_->shown();
}

bool DisplayWindow::isModified() const
{
    return document_->isModified();
}

QString DisplayWindow::designPath() const
{
    return document_->path();
}

// ---- files ----

bool DisplayWindow::openDesign(const QString& path)
{
    ui->FramesBox->setPlaying(false);
    const QString problem = document_->open(path);
    if (!problem.isEmpty()) {
        QMessageBox::warning(this, WindowName(),
                             tr("Проект «%1» не открыт: %2.\nОткрытый проект не изменился.")
                                 .arg(QDir::toNativeSeparators(path), problem));
        return false;
    }
    remember(path, true);
    return true;
}

bool DisplayWindow::saveDesign()
{
    return document_->path().isEmpty() ? saveAsFromDialog() : saveDesignAs(document_->path());
}

bool DisplayWindow::saveDesignAs(const QString& path)
{
    const QString problem = document_->save(path);
    if (!problem.isEmpty()) {
        QMessageBox::warning(this, WindowName(),
                             tr("Проект не сохранён в «%1»: %2").arg(QDir::toNativeSeparators(path), problem));
        return false;
    }
    remember(path, true);
    return true;
}

bool DisplayWindow::saveAsFromDialog()
{
    const QString current = document_->path();
    QString path = QFileDialog::getSaveFileName(this, tr("Сохранить проект индикатора"),
                                                current.isEmpty() ? QDir(dialogFolder()).filePath(QStringLiteral("display.json"))
                                                                  : current,
                                                tr("Проект индикатора (*.json);;Все файлы (*)"));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".json");
    return saveDesignAs(path);
}

void DisplayWindow::openFromDialog()
{
    if (!maybeSave())
        return;
    const QString current = document_->path();
    const QString path = QFileDialog::getOpenFileName(this, tr("Открыть проект индикатора"),
                                                      current.isEmpty() ? dialogFolder() : QFileInfo(current).path(),
                                                      tr("Проект индикатора (*.json);;Все файлы (*)"));
    if (!path.isEmpty())
        openDesign(path);
}

void DisplayWindow::newDesign()
{
    if (maybeSave())
        setDesign(DisplayDesign{});
}

bool DisplayWindow::maybeSave()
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
    case QMessageBox::Save: return saveDesign();
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

void DisplayWindow::exportFramesFromDialog()
{
    const QFileInfo current(document_->path());
    const QString start = document_->path().isEmpty()
        ? QDir(dialogFolder()).filePath(QStringLiteral("frames.h"))
        : current.dir().filePath(current.completeBaseName() + QStringLiteral(".h"));
    const QString path
        = QFileDialog::getSaveFileName(this, tr("Все кадры в C"), start, tr("Заголовок C (*.h);;Все файлы (*)"));
    if (path.isEmpty())
        return;
    const QString problem = document_->exportFramesAsC(path);
    if (!problem.isEmpty())
        QMessageBox::warning(this, WindowName(), tr("Не удалось записать «%1»: %2").arg(path, problem));
    else
        remember(path, false);
}

void DisplayWindow::setMainWindow(bool main)
{
    setAttribute(Qt::WA_QuitOnClose, main);
}

QString DisplayWindow::saveSketchFromDialog()
{
    // The Arduino IDE wants a sketch NAME.ino in a folder NAME of its own.
    const QString path = document_->path();
    const QString name = path.isEmpty() ? QStringLiteral("display") : QFileInfo(path).completeBaseName();
    // Offered in the dialogs' folder; the sketch's own folder is made below.
    const QString start = QDir(dialogFolder()).filePath(name + QStringLiteral(".ino"));
    QString chosen = QFileDialog::getSaveFileName(this, tr("Сохранить скетч Arduino"), start,
                                                  tr("Скетч Arduino (*.ino);;Все файлы (*)"));
    if (chosen.isEmpty())
        return {};
    QFileInfo file(chosen);
    const QString base = file.completeBaseName();
    if (file.dir().dirName() != base) {
        if (!file.dir().mkpath(base)) {
            QMessageBox::warning(this, WindowName(), tr("Не удалось создать папку «%1»").arg(file.dir().filePath(base)));
            return {};
        }
        file.setFile(file.dir().filePath(base + QLatin1Char('/') + base + QStringLiteral(".ino")));
    } else if (file.suffix().isEmpty()) {
        file.setFile(chosen + QStringLiteral(".ino"));
    }
    const QString problem = document_->exportDesign(*quorvel::FindOutputFormat("sketch"), file.filePath());
    if (!problem.isEmpty()) {
        QMessageBox::warning(this, WindowName(), tr("Не удалось записать «%1»: %2").arg(file.filePath(), problem));
        return {};
    }
    remember(file.filePath(), false);
    statusBar()->showMessage(tr("Скетч сохранён: %1").arg(QDir::toNativeSeparators(file.filePath())), kToldMilliseconds);
    return file.filePath();
}

// ---- recent designs, the dialogs' folder, dropped files ----

void DisplayWindow::setRecentDesigns(const QStringList& files, const QString& folder)
{
    recentFiles_ = files;
    folder_ = folder;
    refreshRecentMenu();
}

QString DisplayWindow::dialogFolder() const
{
    if (!folder_.isEmpty() && QFileInfo(folder_).isDir())
        return folder_;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void DisplayWindow::remember(const QString& path, bool design)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A name with a line break could not be kept in the settings file.
    if (absolute.contains(QLatin1Char('\n')) || absolute.contains(QLatin1Char('\r')))
        return;
    folder_ = QFileInfo(absolute).path();
    if (design) {
        recentFiles_.removeAll(absolute);
        recentFiles_.prepend(absolute);
        while (recentFiles_.size() > kRecentDesigns)
            recentFiles_.removeLast();
    }
    refreshRecentMenu();
    emit recentDesignsChanged(recentFiles_, folder_);
}

void DisplayWindow::refreshRecentMenu()
{
    ui->RecentMenu->clear();
    for (int i = 0; i < recentFiles_.size(); ++i) {
        const QString file = recentFiles_[i];
        QAction* open = ui->RecentMenu->addAction(
            QStringLiteral("&%1  %2").arg(i + 1).arg(QDir::toNativeSeparators(file).replace(QLatin1Char('&'), QStringLiteral("&&"))));
        connect(open, &QAction::triggered, this, [this, file] {
            if (maybeSave())
                openDesign(file);
        });
    }
    ui->RecentMenu->setEnabled(!recentFiles_.isEmpty());
}

namespace {

// The one local file a drag carries, if it carries just that.
QString DraggedFile(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1 || !mime->urls().front().isLocalFile())
        return {};
    return mime->urls().front().toLocalFile();
}

}  // namespace

void DisplayWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DraggedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void DisplayWindow::dropEvent(QDropEvent* event)
{
    const QString file = DraggedFile(event->mimeData());
    if (file.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened once the drop is over, so the question and the message boxes
    // are not run inside the drag.
    QMetaObject::invokeMethod(this, [this, file] {
        if (maybeSave())
            openDesign(file);
    }, Qt::QueuedConnection);
}

void DisplayWindow::closeEvent(QCloseEvent* event)
{
    if (!maybeSave() || (closeGuard_ && !closeGuard_())) {
        event->ignore();
        return;
    }
    ui->FramesBox->setPlaying(false);
    event->accept();
}

bool DisplayWindow::eventFilter(QObject* watched, QEvent* event)
{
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

void DisplayWindow::refresh()
{
    refreshText();
    refreshDisplay();
    refreshProblems();
    refreshTitle();
    refreshUndoTexts();
    if (!document_->shown().image.empty())
        preview_->SetImage(document_->shown().image, document_->design().layout);
}

void DisplayWindow::refreshText()
{
    const QString text = FromUtf8(document_->frame().text);
    if (ui->TextEdit->text() != text)
        ui->TextEdit->setText(text);
}

void DisplayWindow::refreshMatrix()
{
    const Frame& frame = document_->frame();
    const quorvel::ShownFrame& shown = document_->shown();
    const DisplayLayout& layout = document_->design().layout;
    ui->Matrix->setShape(quorvel::ModulesPerRow(layout), layout.rows);
    ui->Matrix->setLedColour(document_->design().colour);
    ui->Matrix->setPicture(shown.lit);
    quorvel::Picture marks(quorvel::MatrixWidth(layout), quorvel::MatrixHeight(layout));
    frame.customPixels.ForEach([&](quorvel::Pixel pixel, bool) {
        if (marks.Contains(pixel.row, pixel.column))
            marks.Set(pixel.row, pixel.column, 1);
    });
    ui->Matrix->setMarked(marks);
    QStringList captions;
    for (const int driver : quorvel::DriversInReadingOrder(layout))
        captions << tr("драйвер %1").arg(driver);
    ui->Matrix->setModuleCaptions(captions);
    if (frame.customPixels.Empty())
        ui->CustomLabel->setText(tr("Щёлкайте по светодиодам, чтобы рисовать поверх текста."));
    else
        ui->CustomLabel->setText(tr("Нарисовано вручную точек: %1.").arg(frame.customPixels.Count()));
}

void DisplayWindow::showKind(bool matrix)
{
    ui->DisplayScroll->setVisible(!matrix);
    ui->DigitBox->setVisible(!matrix);
    ui->MatrixScroll->setVisible(matrix);
    ui->PictureBox->setVisible(matrix);
    ui->PictureMenu->menuAction()->setVisible(matrix);
    ui->DigitCaptionsAction->setEnabled(!matrix);
    ui->TextEdit->setPlaceholderText(matrix ? tr("Что показать, например Привет!") : tr("Что показать, например 12.5 HELP"));
    ui->TextEdit->setToolTip(matrix ? tr("Текст рисуется шрифтом матрицы (латиница и кириллица); длинный текст "
                                         "становится кадрами по «Бегущей строке»")
                                    : tr("Каждая буква — разряд; точка зажигает точку разряда перед ней"));
    ui->ClearCustomButton->setToolTip(matrix ? tr("Точки снова показывают текст") : tr("Разряды снова показывают текст"));
}

void DisplayWindow::refreshDisplay()
{
    const Frame& frame = document_->frame();
    const quorvel::ShownFrame& shown = document_->shown();
    const DisplayLayout& layout = document_->design().layout;
    showKind(layout.IsMatrix());
    refreshTextMarks();
    // What was drawn by hand, digits or pixels, is taken back at once.
    const bool drawn = !frame.customDigits.empty() || !frame.customPixels.Empty();
    ui->ClearCustomButton->setEnabled(drawn);
    ui->ClearCustomAction->setEnabled(drawn);
    if (layout.IsMatrix()) {
        refreshMatrix();
        return;
    }
    ui->Display->setShape(layout.drivers, layout.digitsPerDriver);
    ui->Display->setLedColour(document_->design().colour);
    ui->Display->setReading(shown.reading);
    std::set<int> custom;
    for (const auto& [position, pattern] : frame.customDigits)
        custom.insert(position);
    ui->Display->setMarked(custom);
    QStringList captions;
    for (int module = 0; module < layout.drivers; ++module)
        captions << tr("драйвер %1").arg(quorvel::PlaceOf(layout, module * layout.digitsPerDriver).driver);
    ui->Display->setModuleCaptions(captions);
    // Under each digit, the register that holds it: DIGk, or with a common
    // anode the bit Dk it has in every digit register.
    QStringList registers;
    if (ui->DigitCaptionsAction->isChecked())
        for (int position = 0; position < layout.Positions(); ++position) {
            const quorvel::DigitPlace place = quorvel::PlaceOf(layout, position);
            registers << (layout.commonAnode ? QStringLiteral("D%1").arg(place.bit)
                                             : QStringLiteral("DIG%1").arg(place.digitRegister - 1));
        }
    ui->Display->setDigitCaptions(registers);

    if (frame.customDigits.empty())
        ui->CustomLabel->setText(tr("Щёлкайте по сегментам, чтобы рисовать разряды вручную."));
    else
        ui->CustomLabel->setText(
            tr("Нарисованы вручную разряды %1 (счёт с 0 слева).").arg(PositionList(frame.customDigits)));
}

void DisplayWindow::refreshTextMarks()
{
    // Characters without a glyph, marked in the line.
    const quorvel::ShownFrame& shown = document_->shown();
    const std::string& text = document_->frame().text;
    QList<quorvel::TextMark> marks;
    for (const quorvel::TextProblem& problem : shown.text.problems) {
        const int start
            = static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(problem.byteOffset)).size());
        const int length = static_cast<int>(
            QString::fromUtf8(problem.character.data(), static_cast<qsizetype>(problem.character.size())).size());
        marks.push_back({start, std::max(1, length)});
    }
    quorvel::SetTextMarks(ui->TextEdit, marks);
}

void DisplayWindow::refreshProblems()
{
    // In the core's words, in the interface language, each with what the
    // window shows in spite of it.
    const quorvel::ShownFrame& shown = document_->shown();
    const quorvel::DisplayLayout& layout = document_->design().layout;
    const quorvel::Language language = quorvel::CurrentCoreLanguage();
    const auto sentence = [](const std::string& line, const char* joint, const std::string& advice) {
        QString text = FromUtf8(advice.empty() ? line : line + joint + advice);
        if (!text.isEmpty())
            text[0] = text[0].toUpper();
        return text;
    };
    QStringList problems;
    if (!shown.text.problems.empty()) {
        const quorvel::TextProblem& first = shown.text.problems.front();
        QString message = sentence(quorvel::ProblemText(first, layout, language), ": ",
                                   quorvel::ProblemAdvice(first, layout, language));
        if (shown.text.problems.size() > 1)
            message += FromUtf8(quorvel::MoreProblems(shown.text.problems.size() - 1, language));
        problems << message;
    }
    if (shown.problem)
        problems << sentence(quorvel::ProblemText(*shown.problem, shown.text, layout, language), " — ",
                             quorvel::ProblemAdvice(*shown.problem, layout, language));
    if (const QString other = OtherForms(shown.text); !other.isEmpty())
        problems << other;
    showProblems(problems);
}

void DisplayWindow::showProblems(const QStringList& problems)
{
    problem_->setText(problems.join(QStringLiteral(". ")));
    problem_->setVisible(!problems.isEmpty());
    QPalette palette = problem_->palette();
    palette.setColor(QPalette::WindowText, QColor(180, 0, 0));
    problem_->setPalette(palette);
}

void DisplayWindow::findModuleType()
{
    ModuleFinderDialog finder(*preview_, document_->design().layout, this);
    finder.setLedColour(document_->design().colour);
    const bool applied = finder.exec() == QDialog::Accepted && finder.foundType();
    if (applied) {
        const quorvel::ModuleType type = *finder.foundType();
        const std::optional<quorvel::ChainOrder> end = finder.foundChainOrder();
        document_->editLayout([name = QString::fromStdString(std::string(quorvel::NameOf(type)))] { return tr("Тип модуля %1").arg(name); },
                              [type, end](DisplayLayout& l) {
                                  l.matrix = type;
                                  if (end)
                                      l.chainOrder = *end;
                              });
    }
    // The chips showed the probes: they get the design again.
    preview_->SetImage(document_->shown().image, document_->design().layout);
    if (!preview_->SendsEveryChange())
        preview_->SendAll();
}

void DisplayWindow::refreshTitle()
{
    const QString path = document_->path();
    const QString name = WindowName() + QStringLiteral(" — Quorvel");
    const QString title = path.isEmpty() ? WindowName() + QStringLiteral("[*] — Quorvel")
                                         : QStringLiteral("%1[*] — %2").arg(QFileInfo(path).fileName(), name);
    if (title != windowTitle())
        setWindowTitle(title);
    if (isModified() != isWindowModified())
        setWindowModified(isModified());
}

void DisplayWindow::retranslateOwnTexts()
{
    // The other language, named in that language.
    ui->InterfaceLanguageAction->setText(quorvel::CurrentInterfaceLanguage() == quorvel::InterfaceLanguage::English
                                             ? QStringLiteral("Русский интерфейс")
                                             : QStringLiteral("English interface"));
    refreshUndoTexts();
}

void DisplayWindow::refreshUndoTexts()
{
    undoAction_->setEnabled(document_->canUndo());
    redoAction_->setEnabled(document_->canRedo());
    const QString undo = document_->undoText();
    const QString redo = document_->redoText();
    undoAction_->setText(undo.isEmpty() ? tr("&Отменить") : tr("&Отменить %1").arg(undo));
    redoAction_->setText(redo.isEmpty() ? tr("&Повторить") : tr("&Повторить %1").arg(redo));
}
