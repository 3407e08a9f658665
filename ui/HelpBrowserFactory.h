// The help window's browser comes from a plugin. The browser engine and its
// libraries are large: loading them with the program would slow every
// start, so they are loaded the first time help is asked for.
#pragma once

#include <QtPlugin>

#include <functional>

class QUrl;
class QWidget;

class HelpBrowserFactory
{
public:
    virtual ~HelpBrowserFactory() = default;

    // A new browser widget in `parent`. Its load progress, 0 to 100, goes
    // to `progress`.
    virtual QWidget* createBrowser(QWidget* parent, std::function<void(int progress)> progress) = 0;

    // Tells `browser`, made by createBrowser, to load `url`.
    virtual void navigate(QWidget* browser, const QUrl& url) = 0;
};

#define HelpBrowserFactory_iid "org.quorvel.Quorvel.HelpBrowserFactory/1"
Q_DECLARE_INTERFACE(HelpBrowserFactory, HelpBrowserFactory_iid)
