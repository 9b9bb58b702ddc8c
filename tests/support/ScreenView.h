#pragma once

// Helpers of the screen tests: show one of the module's QML files in a QQuickView, find items
// by objectName (delegates and repeated items have no QObject parent, so the search walks the
// item tree), and grab frames, saved to RIVO_SCREENSHOT_DIR when it is set.

#include <QDir>
#include <QImage>
#include <QList>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <memory>

// The view showing qrc:/TavikRivo/<file> at `size`, exposed; none when the file fails to load.
inline std::unique_ptr<QQuickView> showScreenView(const QString &file, QSize size)
{
    auto view = std::make_unique<QQuickView>();
    view->engine()->addImportPath(QStringLiteral("qrc:/"));
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->resize(size);
    view->setSource(QUrl(QStringLiteral("qrc:/TavikRivo/") + file));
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

// The window's current frame, also saved as `name` in RIVO_SCREENSHOT_DIR when that is set.
inline QImage grabScreenView(QQuickView &view, const QString &name)
{
    const QImage image = view.grabWindow();
    const QString dir = qEnvironmentVariable("RIVO_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        image.save(QDir(dir).filePath(name));
    }
    return image;
}
