/*
 * Reads and writes the system clipboard; without a GUI application, writes are dropped and reads
 * give an empty string.
 */
#include "core/utils/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void Clipboard::setText(const QString &text)
{
    if (qGuiApp)
        QGuiApplication::clipboard()->setText(text);
}

QString Clipboard::text()
{
    return qGuiApp ? QGuiApplication::clipboard()->text() : QString();
}
