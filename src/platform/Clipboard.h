#pragma once

#include <QString>

// The system clipboard for plain text. Without a QGuiApplication (headless tools) it does
// nothing and reads back an empty text.
class Clipboard
{
public:
    Clipboard() = delete;

    static void setText(const QString &text);
    static QString text();
};
