#pragma once

// Helpers of the screen tests: the program's fonts, theme and control style, one of the
// module's QML files shown in a QQuickView, items found by objectName (delegates and repeated
// items have no QObject parent, so the search walks the item tree), and frames grabbed and
// saved to RIVO_SCREENSHOT_DIR when it is set, for review.

#include "controls/theme/AppTheme.h"
#include "platform/AppFonts.h"
#include "state/context/AppContext.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// What the program sets up before its first window: fonts, theme defaults, the Material style.
inline void initScreenTests()
{
    AppFonts::load();
    AppTheme::installApplicationDefaults();
    QQuickStyle::setStyle(QStringLiteral("Material"));
}

// The view showing qrc:/TavikRivo/<file> (or <Module>/<file>) at `size`, exposed; none when the
// file fails to load. The screen gets `parts`, or those of the installed context (as the routed
// application hands them to its pages).
inline std::unique_ptr<QQuickView> showScreenView(const QString &file, QSize size,
                                                  ScreenParts *parts = nullptr)
{
    auto view = std::make_unique<QQuickView>();
    view->engine()->addImportPath(QStringLiteral("qrc:/"));
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->resize(size);
    QString path = QStringLiteral(":/TavikRivo/") + file;
    for (const char *module : {"Boards/", "Admin/", "Controls/"}) {
        const QString inModule = QStringLiteral(":/TavikRivo/") + QLatin1String(module) + file;
        if (!QFile::exists(path) && QFile::exists(inModule))
            path = inModule;
    }
    if (!parts && AppContext::instance())
        parts = AppContext::instance()->parts();
    if (parts)
        view->setInitialProperties({{QStringLiteral("parts"), QVariant::fromValue(parts)}});
    view->setSource(QUrl(QStringLiteral("qrc") + path));
    if (view->status() != QQuickView::Ready) {
        qWarning() << view->errors();
        return nullptr;
    }
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    return view;
}

// Every item under `root` (itself included) named `name`, in tree order.
inline void findItems(QQuickItem *root, const QString &name, QList<QQuickItem *> *found)
{
    if (!root)
        return;
    if (root->objectName() == name)
        found->append(root);
    for (QQuickItem *child : root->childItems())
        findItems(child, name, found);
}

// The first item under `root` named `name`, or none.
inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *item = findItem(child, name))
            return item;
    }
    return nullptr;
}

// Visible, including every ancestor.
inline bool shown(const QQuickItem *item)
{
    return item && item->isVisible();
}

// Saves a frame as `name` in RIVO_SCREENSHOT_DIR when that is set.
inline void saveScreenshot(const QImage &image, const QString &name)
{
    const QString dir = qEnvironmentVariable("RIVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    image.save(QDir(dir).filePath(name));
}

// The window's current frame, also saved as `name` (saveScreenshot).
inline QImage grabScreenView(QQuickWindow &window, const QString &name)
{
    const QImage image = window.grabWindow();
    saveScreenshot(image, name);
    return image;
}
