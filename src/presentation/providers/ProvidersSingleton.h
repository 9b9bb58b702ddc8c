#pragma once

#include "presentation/providers/ProviderScope.h"

#include <QPointer>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// Makes the program's one ProviderScope reachable from QML as the singleton `Providers`
// (`Providers.prices`, ...). Start-up (or a test) installs the scope before loading any QML.
class ProvidersSingleton
{
    Q_GADGET
    QML_FOREIGN(ProviderScope)
    QML_NAMED_ELEMENT(Providers)
    QML_SINGLETON
public:
    static void setInstance(ProviderScope *scope) { instance() = scope; }
    static ProviderScope *create(QQmlEngine *, QJSEngine *)
    {
        ProviderScope *scope = instance();
        Q_ASSERT_X(scope, "Providers", "install the ProviderScope before loading QML");
        QJSEngine::setObjectOwnership(scope, QJSEngine::CppOwnership);
        return scope;
    }

private:
    static QPointer<ProviderScope> &instance()
    {
        static QPointer<ProviderScope> scope;
        return scope;
    }
};
