/*
 * Prints one monotonic timestamp for the first frame swapped after the price stream has a value,
 * then stops listening to the window.
 */
#include "app/StartTrace.h"

#include "state/context/AppContext.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>
#include <ctime>
#include <memory>

void StartTrace::install(const AppContext &context)
{
    if (qEnvironmentVariableIsEmpty("TAVIK_RIVO_TRACE_START"))
        return;
    QQuickWindow *window = nullptr;
    for (QWindow *candidate : QGuiApplication::topLevelWindows())
        if ((window = qobject_cast<QQuickWindow *>(candidate)))
            break;
    if (!window)
        return;
    // Shared so that the lambda can name its own connection: the handle is filled in only after
    // connect() has copied the lambda.
    auto connection = std::make_shared<QMetaObject::Connection>();
    // A frame presented while the stream already holds a snapshot shows prices.
    *connection =
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&context, connection] {
            const PriceStream *prices = context.pricesIfStarted();
            if (!prices || !prices->hasValue())
                return;
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            // Seconds are widened before multiplying: 12 s and 345 ns print as 12000000345.
            std::fprintf(stderr, "first-price-frame monotonic_ns=%lld\n",
                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            QObject::disconnect(*connection);
        });
}
