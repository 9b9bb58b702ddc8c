/*
 * Checks TvFullscreen by handing it a recording window control and comparing the exact order of
 * the calls it makes. Operations are coroutine tasks that start at once and run up to their first
 * pause, so a test can look at a half-done sequence before the event loop finishes it. Besides the
 * calls, the tests watch the window state, the remembered title bar flag and whether an operation
 * is still under way. Debug messages are collected meanwhile, so a failure can be counted and a
 * normal run shown to be silent. The last two tests use the real QWindowControl, first without a
 * window, then with one.
 */
#include "platform/QWindowControl.h"
#include "platform/TvFullscreen.h"
#include "support/RecordingWindowControl.h"
#include "support/TaskRunner.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <stdexcept>

namespace
{
// Global because a Qt message handler is a plain function that carries no object.
QStringList g_messages;

// Debug lines written while a test runs (platform warnings are not ours and are left out).
void captureMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg)
        g_messages << message;
}

// Runs a task to completion on the event loop; every full-screen operation completes normally.
void run(QCoro::Task<> task)
{
    // runTask hands an exception back in the outcome, so it can be reported with its text. A
    // failed check returns from this helper, not from the test that called it.
    const Outcome<void> outcome = runTask(std::move(task));
    QVERIFY(outcome.done);
    QVERIFY2(!outcome.error, qPrintable(failureText(outcome.error)));
}

// Full screen again on the primary screen, after the screens changed.
const QStringList refitFullScreen{"init", "isFull",  "full:off", "primary",
                                  "show", "full:on", "focus"};

// Not a coroutine itself: it passes on the task of the chosen method. Names other than enter and
// exit fall through to refit.
QCoro::Task<> operation(TvFullscreen &fullscreen, const QString &name)
{
    if (name == QLatin1String("enter"))
        return fullscreen.enter();
    if (name == QLatin1String("exit"))
        return fullscreen.exit();
    return fullscreen.refit();
}

// The window is shown and focused before its title bar goes and focused again after the switch,
// hence two focus entries among the seven calls.
const QStringList enterFromWindow{"init",    "isFull", "show", "focus", "titleBar:hidden:nobuttons",
                                  "full:on", "focus"};
} // namespace

class TestTvFullscreen : public QObject
{
    Q_OBJECT

    RecordingWindowControl *m_control = nullptr;
    // Owns the control that m_control points to, so m_control is valid only until this is reset.
    std::unique_ptr<TvFullscreen> m_fullscreen;
    QtMessageHandler m_previousHandler = nullptr;

private slots:
    // Qt Test calls this before each data row too, so calls, flags and messages don't carry over
    // between rows.
    void init()
    {
        auto control = std::make_unique<RecordingWindowControl>();
        // Must be taken before the move below, which leaves control empty.
        m_control = control.get();
        m_fullscreen = std::make_unique<TvFullscreen>(std::move(control));
        g_messages.clear();
        m_previousHandler = qInstallMessageHandler(captureMessages);
    }

    void cleanup()
    {
        // Restored before the object is destroyed, so messages from its destruction don't land in
        // g_messages.
        qInstallMessageHandler(m_previousHandler);
        m_fullscreen.reset();
    }

    void sequences_data()
    {
        QTest::addColumn<bool>("startsFullScreen");
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<QStringList>("expectedCalls");
        QTest::addColumn<bool>("endsFullScreen");
        // What TvFullscreen remembers, which can be true without any title bar call having been
        // made.
        QTest::addColumn<bool>("titleBarHidden");

        QTest::newRow("enter from a window")
            << false << QStringList{"enter"} << enterFromWindow << true << true;
        // The flag still matters here: it makes a later exit restore the title bar, as the next
        // row shows.
        QTest::newRow("enter when already full screen only sets the flag")
            << true << QStringList{"enter"} << QStringList{"init", "isFull"} << true << true;
        QTest::newRow("exit after entering an already full-screen window")
            << true << QStringList{"enter", "exit"}
            << QStringList{"init",   "isFull",   "init",
                           "isFull", "full:off", "titleBar:normal:buttons",
                           "show",   "focus"}
            << false << false;
        // Even with nothing to undo, exit shows and focuses the window.
        QTest::newRow("exit of a window whose title bar was never hidden")
            << false << QStringList{"exit"} << QStringList{"init", "isFull", "show", "focus"}
            << false << false;
        // Without an earlier enter the flag is false, so full screen is left but no titleBar call
        // is made.
        QTest::newRow("exit of a full-screen window keeps the title bar")
            << true << QStringList{"exit"}
            << QStringList{"init", "isFull", "full:off", "show", "focus"} << false << false;
        QTest::newRow("enter then exit")
            << false << QStringList{"enter", "exit"}
            << enterFromWindow + QStringList{"init",     "isFull",
                                             "full:off", "titleBar:normal:buttons",
                                             "show",     "focus"}
            << false << false;
        QTest::newRow("refit of a full-screen showcase")
            << false << QStringList{"enter", "refit"} << enterFromWindow + refitFullScreen << true
            << true;
        QTest::newRow("refit of a window that was already full screen")
            << true << QStringList{"enter", "refit"}
            << QStringList{"init", "isFull"} + refitFullScreen << true << true;
        // The calls stop after init: isFull isn't even asked, because no enter has set the flag.
        QTest::newRow("refit of a windowed showcase does nothing")
            << false << QStringList{"refit"} << QStringList{"init"} << false << false;
        // Exit clears the flag, so the refit adds just the final init: 7 calls to enter, 6 to exit
        // and 1 more make 14.
        QTest::newRow("refit after exit does nothing")
            << false << QStringList{"enter", "exit", "refit"}
            << enterFromWindow +
                   QStringList{"init", "isFull", "full:off", "titleBar:normal:buttons",
                               "show", "focus",  "init"}
            << false << false;
    }

    void sequences()
    {
        QFETCH(bool, startsFullScreen);
        QFETCH(QStringList, operations);
        QFETCH(QStringList, expectedCalls);
        QFETCH(bool, endsFullScreen);
        QFETCH(bool, titleBarHidden);

        // Set directly on the recorder, so the starting state adds nothing to the recorded calls.
        m_control->fullScreen = startsFullScreen;
        // Each operation finishes before the next begins; otherwise a later one would meet a busy
        // object.
        for (const QString &op : operations)
            run(operation(*m_fullscreen, op));

        QCOMPARE(m_control->calls, expectedCalls);
        QCOMPARE(m_control->fullScreen, endsFullScreen);
        QCOMPARE(m_fullscreen->titleBarHidden(), titleBarHidden);
        QVERIFY(!m_fullscreen->isBusy());
        QVERIFY(g_messages.isEmpty());
    }

    void pausesBetweenTitleBarAndFullScreen()
    {
        // Keep the task in a variable: the checks below need it suspended, before run lets the
        // event loop go on.
        QCoro::Task<> entering = m_fullscreen->enter();
        // The title bar is gone, full screen waits for the pause.
        QCOMPARE(m_control->calls.last(), QStringLiteral("titleBar:hidden:nobuttons"));
        QVERIFY(m_fullscreen->isBusy());
        run(std::move(entering));
        QCOMPARE(m_control->calls, enterFromWindow);

        // Cleared so that the list holds the exit calls alone.
        m_control->calls.clear();
        QCoro::Task<> leaving = m_fullscreen->exit();
        // Exit has a pause as well, right after leaving full screen and before the title bar comes
        // back.
        QCOMPARE(m_control->calls.last(), QStringLiteral("full:off"));
        run(std::move(leaving));
        QCOMPARE(m_control->calls.last(), QStringLiteral("focus"));
    }

    void secondRequestWhileBusyIsDropped()
    {
        QCoro::Task<> entering = m_fullscreen->enter();
        QCoro::Task<> leaving = m_fullscreen->exit();
        // The dropped request returns a finished task instead of waiting for the first one. It
        // records nothing, not even init, so the list below is that of a single enter.
        QVERIFY(leaving.isReady());
        run(std::move(leaving));
        run(std::move(entering));

        QCOMPARE(m_control->calls, enterFromWindow);
        QVERIFY(m_control->fullScreen);
        QVERIFY(m_fullscreen->titleBarHidden());
        QVERIFY(!m_fullscreen->isBusy());
    }

    void screenChangeWhileBusyIsCarriedOutAfter()
    {
        QCoro::Task<> entering = m_fullscreen->enter();
        QCoro::Task<> refitting = m_fullscreen->refit();
        // The refit task is finished at once although its work is still to come. Nothing returned
        // here can be awaited for that work, so the checks below poll for it.
        QVERIFY(refitting.isReady());
        run(std::move(refitting));
        run(std::move(entering));

        // Told during the enter sequence, done once it ended.
        QTRY_COMPARE(m_control->calls, enterFromWindow + refitFullScreen);
        // Polled separately because the last focus call can be recorded before the busy state
        // ends.
        QTRY_VERIFY(!m_fullscreen->isBusy());
        QVERIFY(m_control->fullScreen);
    }

    void exitSilentlyRunsInTheBackground()
    {
        m_control->fullScreen = true;
        m_fullscreen->exitSilently();
        // No task is returned, so isBusy is the way to see the end. The first three calls were
        // made before exitSilently returned.
        QVERIFY(m_fullscreen->isBusy());
        QCOMPARE(m_control->calls.last(), QStringLiteral("full:off"));
        QTRY_VERIFY(!m_fullscreen->isBusy());
        QCOMPARE(m_control->calls, (QStringList{"init", "isFull", "full:off", "show", "focus"}));
    }

    void failureIsLoggedOnceAndSwallowed_data()
    {
        QTest::addColumn<QString>("failOn");
        QTest::addColumn<QStringList>("callsBeforeFailure");
        QTest::addColumn<bool>("titleBarHidden");

        // The failing call is recorded as well, so init appears in the list although it throws.
        QTest::newRow("initialisation") << "init" << QStringList{"init"} << false;
        // This value lets isFull pass and fails at full:on. The title bar call has been made by
        // then, yet the flag stays false because enter didn't complete.
        QTest::newRow("full screen")
            << "full"
            << QStringList{"init",   "isFull", "show", "focus", "titleBar:hidden:nobuttons",
                           "full:on"}
            << false;
    }

    void failureIsLoggedOnceAndSwallowed()
    {
        QFETCH(QString, failOn);
        QFETCH(QStringList, callsBeforeFailure);
        QFETCH(bool, titleBarHidden);

        m_control->failOn = failOn;
        // Passes through run, which accepts no error, so this also proves that enter keeps the
        // exception to itself.
        run(m_fullscreen->enter());

        QCOMPARE(m_control->calls, callsBeforeFailure);
        QCOMPARE(g_messages.size(), 1);
        QCOMPARE(g_messages.first(),
                 QStringLiteral("TvFullscreen hata: pencere yok (at TvFullscreen::enter, "
                                "std::runtime_error)"));
        QCOMPARE(m_fullscreen->titleBarHidden(), titleBarHidden);
        QVERIFY(!m_fullscreen->isBusy());

        // The next operation runs normally.
        m_control->failOn.clear();
        // Without this the first entry would be the init of the failed attempt.
        m_control->calls.clear();
        run(m_fullscreen->enter());
        QCOMPARE(m_control->calls.first(), QStringLiteral("init"));
        QVERIFY(m_fullscreen->titleBarHidden());
        // Still the one message from the failure: the successful enter added none.
        QCOMPARE(g_messages.size(), 1);
    }

    void ensureInitializedPassesItsFailureOn()
    {
        m_control->failOn = QStringLiteral("init");
        // Uses runTask directly because run would fail the test on the expected exception. Unlike
        // enter, this method lets the error reach its caller and logs nothing.
        const Outcome<void> outcome = runTask(m_fullscreen->ensureInitialized());
        QVERIFY(failedWith<std::runtime_error>(outcome.error));
        QVERIFY(g_messages.isEmpty());
    }

    void withoutWindowNothingHappens()
    {
        // A control built without a window: the operations must still complete, without an error,
        // a message or a lasting busy state.
        TvFullscreen fullscreen(std::make_unique<QWindowControl>());
        run(fullscreen.ensureInitialized());
        run(fullscreen.enter());
        run(fullscreen.exit());
        QVERIFY(!fullscreen.isBusy());
        QVERIFY(g_messages.isEmpty());
    }

    void drivesARealWindow()
    {
        // Declared before the TvFullscreen below, so it is destroyed after the control that was
        // given its address.
        QWindow window;
        window.resize(640, 480);
        window.show();
        // The window must really be on screen first, or its state changes could be mixed up with
        // its first showing.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TvFullscreen fullscreen(std::make_unique<QWindowControl>(&window));

        run(fullscreen.enter());
        QVERIFY(window.windowStates() & Qt::WindowFullScreen);
        QVERIFY(window.flags() & Qt::FramelessWindowHint);
        QVERIFY(window.isVisible());

        run(fullscreen.exit());
        QVERIFY(!(window.windowStates() & Qt::WindowFullScreen));
        // Both the full-screen state and the frameless flag must be undone, and the window must
        // remain visible after the flag change.
        QVERIFY(!(window.flags() & Qt::FramelessWindowHint));
        QVERIFY(window.isVisible());
        QVERIFY2(g_messages.isEmpty(), qPrintable(g_messages.join(QLatin1Char('|'))));
    }
};

// Creates the application object that the event loop and the real window need.
QTEST_MAIN(TestTvFullscreen)
#include "tst_tv_fullscreen.moc"
