/*
 * Both calls check runningGuiApplication() first, because QGuiApplication::clipboard() needs a GUI
 * application object to exist.
 */
#include "platform/Clipboard.h"

#include "platform/GuiApplication.h"

#include <QClipboard>
#include <QGuiApplication>

void Clipboard::setText(const QString &text)
{
    if (runningGuiApplication())
        QGuiApplication::clipboard()->setText(text);
}

QString Clipboard::text()
{
    return runningGuiApplication() ? QGuiApplication::clipboard()->text() : QString();
}
