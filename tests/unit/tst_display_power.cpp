// The display control of an X11 display against an X server of the test's own, which behaves as
// one does: forcing a DPMS level is refused while DPMS is disabled, and disabling DPMS lights a
// display that was off. Whatever the order of holding and turning off, the display does what was
// asked last and gets back what it had.
#include "platform/DisplayPower.h"
#include "platform/X11DisplayControl.h"

#include <QTest>

namespace
{
using Saver = X11DisplayControl::Server::Saver;

struct ServerState {
    bool hasDpms = true;
    Saver saver{600, 600, 1, 1};
    bool dpmsEnabled = true;
    bool lit = true;
};

class FakeServer : public X11DisplayControl::Server
{
public:
    explicit FakeServer(ServerState &state) : m_state(state) {}

    Saver saver() const override { return m_state.saver; }
    void setSaver(const Saver &saver) override { m_state.saver = saver; }
    bool hasDpms() const override { return m_state.hasDpms; }
    bool dpmsEnabled() const override { return m_state.dpmsEnabled; }
    void setDpmsEnabled(bool enabled) override
    {
        m_state.dpmsEnabled = enabled;
        if (!enabled)
            m_state.lit = true;
    }
    bool forceLevel(bool on) override
    {
        if (!m_state.dpmsEnabled)
            return false;
        m_state.lit = on;
        return true;
    }
    std::optional<bool> level() const override { return m_state.lit; }
    void sync() override {}

private:
    ServerState &m_state;
};

// One step of the showcase's night: the hold taken or given back, the display turned off or on.
enum class Step { Hold, Release, Off, On };
} // namespace

class TstDisplayPower : public QObject
{
    Q_OBJECT

private slots:
    void ordersOfHoldAndPower_data()
    {
        QTest::addColumn<bool>("dpmsEnabled");
        QTest::addColumn<QList<Step>>("steps");
        // After the last step: the display lit, the screen saver's timeout, DPMS enabled.
        QTest::addColumn<bool>("lit");
        QTest::addColumn<int>("timeout");
        QTest::addColumn<bool>("dpms");

        using enum Step;
        QTest::newRow("held") << true << QList{Hold} << true << 0 << false;
        QTest::newRow("held and given back") << true << QList{Hold, Release} << true << 600 << true;
        QTest::newRow("rest: release, then off")
            << true << QList{Hold, Release, Off} << false << 600 << true;
        QTest::newRow("rest: off, then release")
            << true << QList{Hold, Off, Release} << false << 600 << true;
        QTest::newRow("wake: on, then hold")
            << true << QList{Hold, Release, Off, On, Hold} << true << 0 << false;
        QTest::newRow("wake: hold, then on")
            << true << QList{Hold, Release, Off, Hold, On} << true << 0 << false;
        QTest::newRow("a hold while off keeps it off")
            << true << QList{Off, Hold} << false << 0 << true;
        QTest::newRow("a night and a morning, all given back")
            << true << QList{Hold, Off, Release, On, Hold, Release} << true << 600 << true;
        QTest::newRow("DPMS disabled before: enabled only while off")
            << false << QList{Off} << false << 600 << true;
        QTest::newRow("DPMS disabled before: disabled again on waking")
            << false << QList{Hold, Off, On, Release} << true << 600 << false;
    }
    void ordersOfHoldAndPower()
    {
        QFETCH(bool, dpmsEnabled);
        QFETCH(QList<Step>, steps);
        QFETCH(bool, lit);
        QFETCH(int, timeout);
        QFETCH(bool, dpms);

        ServerState state;
        state.dpmsEnabled = dpmsEnabled;
        X11DisplayControl control(std::make_unique<FakeServer>(state));
        for (const Step step : steps) {
            switch (step) {
            case Step::Hold:
                QVERIFY(control.hold(true));
                break;
            case Step::Release:
                QVERIFY(!control.hold(false));
                break;
            case Step::Off:
                QVERIFY(control.setOn(false));
                break;
            case Step::On:
                QVERIFY(control.setOn(true));
                break;
            }
        }
        QCOMPARE(state.lit, lit);
        QCOMPARE(control.isOn(), std::optional(lit));
        QCOMPARE(state.saver.timeout, timeout);
        QCOMPARE(state.saver.interval, 600);
        QCOMPARE(state.dpmsEnabled, dpms);
    }

    // Destroying the control (the end of the run) lights the display and gives back the screen
    // saver and DPMS; so does the display power for a display it turned off.
    void endGivesEverythingBack()
    {
        ServerState state;
        state.dpmsEnabled = false;
        {
            auto control = std::make_shared<X11DisplayControl>(std::make_unique<FakeServer>(state));
            QVERIFY(control->hold(true));
            {
                SystemDisplayPower power(control);
                QVERIFY(power.isAvailable());
                QVERIFY(power.setOn(false));
                QCOMPARE(power.isOn(), std::optional(false));
            }
            QVERIFY(state.lit);
            QCOMPARE(state.saver.timeout, 0);
            QVERIFY(control->setOn(false));
        }
        QVERIFY(state.lit);
        QCOMPARE(state.saver, (Saver{600, 600, 1, 1}));
        QVERIFY(!state.dpmsEnabled);
    }

    // Without DPMS the display is still held through its screen saver, but cannot be turned off;
    // without a server nothing happens.
    void withoutDpmsOrServer()
    {
        ServerState state;
        state.hasDpms = false;
        X11DisplayControl control(std::make_unique<FakeServer>(state));
        QCOMPARE(control.route(), QStringLiteral("x11"));
        QVERIFY(control.hold(true));
        QCOMPARE(state.saver.timeout, 0);
        QVERIFY(!control.canTurnOff());
        QVERIFY(!control.setOn(false));
        QCOMPARE(control.isOn(), std::nullopt);
        QVERIFY(state.lit);

        auto none = std::make_shared<X11DisplayControl>(nullptr);
        QCOMPARE(none->route(), QString());
        QVERIFY(!none->hold(true));
        SystemDisplayPower power(none);
        QVERIFY(!power.isAvailable());
        QVERIFY(!power.setOn(false));
    }
};

QTEST_MAIN(TstDisplayPower)
#include "tst_display_power.moc"
