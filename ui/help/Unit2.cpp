#include "Unit2.h"
#include "ui_Unit2.h"

#include "ErrorDisplay.h"
#include "HelpBrowserFactory.h"
#include "HelpBrowserLoader.h"
#include "WindowFont.h"

#include <QTimer>
#include <QWindow>

#include <stdexcept>

TForm2* Form2 = nullptr;

namespace {

// The window's size from one outer edge to the other, frame included.
constexpr QSize kOuterSize{858, 411};

}  // namespace

TForm2::TForm2(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::TForm2>())
{
    ui->setupUi(this);
    setFont(quorvel::WindowFont());
    // Closing the help window only hides it; the editor alone ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    connect(ui->Button1, &QPushButton::clicked, this, quorvel::Guarded([this] { Button1Click(); }));
    connect(ui->BrowserRetry, &QPushButton::clicked, this, quorvel::Guarded([this] { BrowserRetryClick(); }));
    ui->BrowserFailure->hide();
}

TForm2::~TForm2()
{
    if (Form2 == this)
        Form2 = nullptr;
}

QProgressBar* TForm2::progressBar() const
{
    return ui->ProgressBar1;
}

QWidget* TForm2::createBrowser()
{
    HelpBrowserEvents events;
    events.progress = quorvel::Guarded<int>([this](int progress) { WebBrowser1ProgressChange(progress, 100); });
    events.pageEnded = quorvel::Guarded([this] { WebBrowser1PageEnded(); });
    QWidget* view = quorvel::LoadHelpBrowser().createBrowser(this, std::move(events));
    view->setObjectName(QStringLiteral("WebBrowser1"));
    // The browser takes the place kept for it above the progress bar.
    const int place = ui->ClientLayout->indexOf(ui->BrowserPlace);
    ui->ClientLayout->removeItem(ui->BrowserPlace);
    delete ui->BrowserPlace;
    ui->BrowserPlace = nullptr;
    ui->ClientLayout->insertWidget(place, view, 1);
    return view;
}

void TForm2::Navigate(const QUrl& url)
{
    if (!url.isValid())
        throw std::runtime_error(("Cannot open '" + url.toString() + "': " + url.errorString()).toStdString());
    if (!WebBrowser1)
        WebBrowser1 = createBrowser();
    emit navigationRequested(url);
    lastUrl_ = url;
    ui->BrowserFailure->hide();
    WebBrowser1->show();
    quorvel::LoadHelpBrowser().navigate(WebBrowser1, url);
}

void TForm2::WebBrowser1PageEnded()
{
    WebBrowser1->hide();
    ui->BrowserFailure->show();
}

void TForm2::BrowserRetryClick()
{
    Navigate(lastUrl_);
}

void TForm2::WebBrowser1ProgressChange(int Progress, int ProgressMax)
{
    if (ProgressMax < ui->ProgressBar1->minimum())
        throw std::out_of_range("QProgressBar property out of range");
    ui->ProgressBar1->setMaximum(ProgressMax);
    ui->ProgressBar1->setValue(Progress);
}

void TForm2::Button1Click()
{
    hide();
}

void TForm2::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void TForm2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!outerSizeFitted_)
        QTimer::singleShot(0, this, &TForm2::fitOuterSize);
}

void TForm2::fitOuterSize()
{
    // The window manager adds its frame once the window is mapped; the
    // client area then shrinks so that the whole window keeps its size.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    outerSizeFitted_ = true;
    if (!frame.isNull())
        resize(kOuterSize.shrunkBy(frame));
}
