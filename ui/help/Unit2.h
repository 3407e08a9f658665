// Unit2: the help window, TForm2.
//
// It shows the help document in an embedded browser, WebBrowser1, with a
// progress bar that follows the loading. The browser engine is heavy (its
// libraries, its own processes, hundreds of milliseconds), so WebBrowser1
// comes from a plugin that is loaded the first time something is navigated
// to, not with the window. When the browser's page process ends abnormally
// (a crash, a page too large for memory), a message with a way to try again
// takes the browser's place until the next navigation.
#pragma once

#include <QUrl>
#include <QWidget>

#include <memory>

namespace Ui { class TForm2; }
class QProgressBar;

class TForm2 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // Tells the browser what to load. A URL the browser cannot take, or a
    // browser that cannot be loaded, throws with the reason.
    void Navigate(const QUrl& url);

    // The browser reports its progress: the bar's maximum first, then its
    // position. A maximum below the bar's minimum is refused with an error,
    // and the position is not set.
    void WebBrowser1ProgressChange(int Progress, int ProgressMax);
    // "Ok!": hides the window.
    void Button1Click();
    // The browser's page process ended abnormally: the message takes the
    // browser's place.
    void WebBrowser1PageEnded();
    // "Попробовать снова": loads the last page asked for again.
    void BrowserRetryClick();

    // The browser (a QWebEngineView), or null until the first navigation.
    QWidget* browser() const { return WebBrowser1; }
    QProgressBar* progressBar() const;

signals:
    // Every navigation, as asked for, before the browser starts on it.
    void navigationRequested(const QUrl& url);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createBrowser();
    void fitOuterSize();

    std::unique_ptr<Ui::TForm2> ui;
    QWidget* WebBrowser1 = nullptr;
    QUrl lastUrl_;
    bool outerSizeFitted_ = false;
};

// The help window; created hidden by the shell, right after the editor.
extern TForm2* Form2;
