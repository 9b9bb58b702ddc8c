#pragma once

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QString>

// Helpers of the QML view tests.
namespace QuickItems
{
// The item named `name` in the item tree under `root` (delegates and repeated items have no
// QObject parent, so the search walks the item tree); null when there is none.
inline QQuickItem *find(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = find(child, name))
            return found;
    }
    return nullptr;
}

// Visible, including every ancestor.
inline bool shown(const QQuickItem *item)
{
    return item && item->isVisible();
}

// Saves a frame under `name` in RIVO_SCREENSHOT_DIR when that is set, for review.
inline void saveScreenshot(const QImage &image, const QString &name)
{
    const QString dir = qEnvironmentVariable("RIVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    image.save(QDir(dir).filePath(name));
}
} // namespace QuickItems
