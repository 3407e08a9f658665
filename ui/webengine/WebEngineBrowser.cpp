// The help browser plugin: a QWebEngineView.
#include "HelpBrowserFactory.h"

#include <QObject>
#include <QWebEngineView>

class WebEngineBrowserFactory : public QObject, public HelpBrowserFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID HelpBrowserFactory_iid)
    Q_INTERFACES(HelpBrowserFactory)

public:
    QWidget* createBrowser(QWidget* parent, std::function<void(int progress)> progress) override
    {
        auto* view = new QWebEngineView(parent);
        connect(view, &QWebEngineView::loadProgress, view, std::move(progress));
        return view;
    }

    void navigate(QWidget* browser, const QUrl& url) override
    {
        static_cast<QWebEngineView*>(browser)->load(url);
    }
};

#include "WebEngineBrowser.moc"
