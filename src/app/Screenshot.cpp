/*
 * Drives the started program to one route and saves its window as a picture, through a chain of
 * waits: device settings, the routed shell, navigation, prices, news if it was started, then a
 * settling pause before the grab. One clock, started on entry, is shared by the polled waits, so
 * they use up the same limit together. The event loop runs on during the waits, so the window can
 * vanish in the middle of the chain.
 */
#include "app/Screenshot.h"

#include "app/TavikRivoApp.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QQuickWindow>
#include <QTextStream>

#include <functional>

using namespace std::chrono_literals;

namespace
{
// Polls `done` until it holds or the clock passes `limit`. The predicate is a named object of
// the caller (g++ 12 mishandles temporaries inside co_await expressions).
QCoro::Task<bool> waitFor(const std::function<bool()> *done, const QElapsedTimer *clock,
                          std::chrono::milliseconds limit)
{
    // The condition is tested before the clock, so one that already holds passes even after the
    // limit.
    while (!(*done)()) {
        if (clock->elapsed() >= limit.count())
            co_return false;
        co_await QCoro::sleepFor(50ms);
    }
    co_return true;
}

// 10000 ms gives "10" and 1500 ms gives "1.5".
QString seconds(std::chrono::milliseconds limit)
{
    return QString::number(limit.count() / 1000.0, 'g', 3);
}
} // namespace

QCoro::Task<int> Screenshot::take(TavikRivoApp *app, Request request, QTextStream *err,
                                  QTextStream *out)
{
    QElapsedTimer clock;
    clock.start();
    // Gives back exit code 1 but cannot end the coroutine itself; each use needs its own
    // co_return.
    auto fail = [err](const QString &reason) {
        *err << "tavik-rivo: --screenshot: " << reason << Qt::endl;
        return 1;
    };

    AppContext &context = app->context();
    // Becomes null if the window is destroyed during a wait, which a plain pointer would not show.
    QPointer<QQuickWindow> window = app->window();
    if (!window)
        co_return fail(QStringLiteral("the program has no window"));

    AppSettingsState *settings = context.appSettings();
    const std::function<bool()> settingsLoaded = [settings] { return !settings->isLoading(); };
    bool ready = co_await waitFor(&settingsLoaded, &clock, request.limit);
    if (!ready)
        co_return fail(QStringLiteral("the device settings did not load within %1 s")
                           .arg(seconds(request.limit)));
    if (settings->hasError())
        co_return fail(QStringLiteral("the device settings failed: ") + settings->errorMessage());

    // The routed shell is on screen once the settings are there; then the requested path.
    const std::function<bool()> routed = [window] {
        return window && window->findChild<QObject *>(QStringLiteral("routedApp"));
    };
    ready = co_await waitFor(&routed, &clock, request.limit);
    if (!ready)
        co_return fail(QStringLiteral("the routed application did not appear"));
    Router *router = context.router();
    co_await router->goAsync(request.route);
    if (!window)
        co_return fail(QStringLiteral("the window closed"));
    // A redirect is only reported: the picture then shows where the guards led, and the exit code
    // can still be 0.
    if (router->location() != request.route)
        *err << "tavik-rivo: --screenshot: the guards sent " << request.route << " to "
             << router->location() << Qt::endl;

    PriceStream *prices = context.prices();
    const std::function<bool()> pricesShown = [prices] { return prices->hasValue(); };
    ready = co_await waitFor(&pricesShown, &clock, request.limit);
    if (!ready)
        co_return fail(QStringLiteral("no price snapshot from %1 within %2 s")
                           .arg(context.config().apiBase, seconds(request.limit)));
    // A screen without news is not held up here, and only the end of loading counts, not what came
    // back.
    if (context.newsStarted()) {
        NewsFeed *news = context.news();
        const std::function<bool()> newsAnswered = [news] { return !news->isLoading(); };
        ready = co_await waitFor(&newsAnswered, &clock, request.limit);
        if (!ready)
            co_return fail(
                QStringLiteral("the news did not answer within %1 s").arg(seconds(request.limit)));
    }

    // A screen may have switched the window to full screen; the picture keeps the asked size.
    if (window->windowStates() & Qt::WindowFullScreen)
        window->setWindowStates(Qt::WindowNoState);
    if (request.windowSize.isValid() && window->size() != request.windowSize)
        window->resize(request.windowSize);
    // The pause follows the resize, which gives the scene time to be laid out at its final size.
    co_await QCoro::sleepFor(request.settle);
    // Zero skips this step. If no new snapshot arrives in time, the picture is taken anyway with
    // the prices at hand.
    if (request.nextSnapshot.count() > 0) {
        const auto next = co_await qCoro(prices, &PriceStream::snapshot, request.nextSnapshot);
        if (next)
            co_await QCoro::sleepFor(request.afterSnapshot);
    }
    if (!window)
        co_return fail(QStringLiteral("the window closed"));

    const QImage image = window->grabWindow();
    if (image.isNull())
        co_return fail(QStringLiteral("the window could not be drawn"));
    // The format is fixed, so the file is a PNG whatever its name ends in.
    if (!image.save(request.file, "PNG"))
        co_return fail(QStringLiteral("cannot write ") + request.file);
    *out << "tavik-rivo: " << router->location() << " saved as " << request.file << " ("
         << image.width() << "x" << image.height() << ")" << Qt::endl;
    co_return 0;
}
