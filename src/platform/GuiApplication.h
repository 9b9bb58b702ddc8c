#pragma once

#include <QCoreApplication>
#include <QGuiApplication>

// The running GUI application, or null under a console application (the --check tool, headless
// tests) or before one exists. Unlike qGuiApp it checks the type instead of assuming it.
inline QGuiApplication *runningGuiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance());
}
