/*
 * Decides from the schedule, the clock and an F12 override whether the showcase shows prices or
 * rests. The minute timer, a change in the settings and a key press all lead to evaluate(), which
 * stores the time, the state and the next opening's text before it emits. The clock text and the
 * drift offset are worked out from that stored time, so they change only with an evaluation.
 * setSettings() evaluates but does not arm the timer; start() does.
 */
#include "state/VitrinHours.h"

#include "model/AppTimezone.h"
#include "state/AppSettingsState.h"

#include <QDebug>

namespace
{
constexpr qint64 kUsecPerMinute = 60'000'000;

qint64 usecOf(std::chrono::minutes minutes)
{
    return minutes.count() * kUsecPerMinute;
}

// Division rounds towards zero, so a time before the epoch needs one less: -1 µs gives 0 - 1 = -1,
// while 60,000,000 µs gives 1.
qint64 minuteIndex(const Instant &instant)
{
    const qint64 usec = instant.usecSinceEpoch;
    return usec / kUsecPerMinute - (usec % kUsecPerMinute < 0 ? 1 : 0);
}

QString stateLine(VitrinHours::State state, const QString &nextOpening)
{
    switch (state) {
    case VitrinHours::State::Closed:
        return QStringLiteral("Vitrin: mağaza kapalı, gece ekranına geçildi (%1)").arg(nextOpening);
    case VitrinHours::State::Waking:
        return QStringLiteral("Vitrin: açılışa 10 dakika kaldı, fiyatlar gösteriliyor");
    case VitrinHours::State::Override:
        return QStringLiteral("Vitrin: F12 ile fiyatlar 30 dakika gösteriliyor");
    case VitrinHours::State::Open:
        break;
    }
    return QStringLiteral("Vitrin: mağaza açık, fiyatlar gösteriliyor");
}
} // namespace

VitrinHours::State VitrinHours::stateAt(const TvSchedule &schedule, const Instant &now,
                                        std::optional<Instant> overrideUntil)
{
    if (schedule.isOpenAt(now))
        return State::Open;
    // A running override wins over the wake-up. With an opening at 09:00 and an override until
    // 08:55, 08:52 gives Override and 08:55 gives Waking; without the override, Waking begins at
    // exactly 08:50.
    if (overrideUntil && now < *overrideUntil)
        return State::Override;
    const std::optional<Instant> opening = schedule.nextOpening(now);
    if (opening && opening->usecSinceEpoch - now.usecSinceEpoch <= usecOf(wakeAhead))
        return State::Waking;
    return State::Closed;
}

VitrinHours::VitrinHours(QObject *parent)
    : QObject(parent), m_clock([] { return AppTimezone::now(); }), m_now(m_clock())
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        evaluate();
        scheduleTick();
    });
}

void VitrinHours::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void VitrinHours::setSettings(AppSettingsState *settings)
{
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = settings;
    if (settings)
        connect(settings, &AsyncValueBase::changed, this, &VitrinHours::evaluate);
    evaluate();
}

void VitrinHours::start()
{
    evaluate();
    scheduleTick();
}

TvSchedule VitrinHours::schedule() const
{
    return m_settings ? m_settings->schedule() : TvSchedule();
}

void VitrinHours::scheduleTick()
{
    // Every opening, closing and wake-up falls on a whole minute.
    const qint64 intoMinuteMs =
        (m_now.usecSinceEpoch % kUsecPerMinute + kUsecPerMinute) % kUsecPerMinute / 1000;
    // At 20.5 s into the minute this waits 39,500 + 50 ms; the extra 50 ms puts the tick past the
    // boundary. The sum uses m_now, so evaluate() has to run first.
    m_timer.start(int(60'000 - intoMinuteMs) + 50);
}

void VitrinHours::evaluate()
{
    m_now = m_clock();
    const TvSchedule hours = schedule();
    const bool open = hours.isOpenAt(m_now);
    if (m_overrideUntil && (open || m_now >= *m_overrideUntil))
        m_overrideUntil.reset();
    // A change between open and closed reads the settings again, so that the board meets the
    // next day with the hours saved meanwhile.
    if (m_scheduleOpen && *m_scheduleOpen != open && m_settings)
        m_settings->reread();
    // Empty until the first evaluation, so that one does not ask for a re-read.
    m_scheduleOpen = open;

    const State next = stateAt(hours, m_now, m_overrideUntil);
    const QString text = hours.nextOpeningText(m_now);
    // Kept from before the update: Closed to Waking emits restingChanged(), Waking to Open does
    // not.
    const bool wasResting = resting();
    if (next != m_state || text != m_nextOpening) {
        m_state = next;
        m_nextOpening = text;
        emit stateChanged();
    }
    emit minuteChanged();
    if (wasResting != resting()) {
        qInfo().noquote() << stateLine(m_state, m_nextOpening);
        emit restingChanged(resting());
    }
}

bool VitrinHours::handleKeyPress(int key, bool isAutoRepeat)
{
    if (key != Qt::Key_F12)
        return false;
    if (isAutoRepeat)
        return true;
    // F12 during an override starts the thirty minutes again: pressed at 22:00 and at 22:20, it
    // ends at 22:50.
    if (m_state != State::Closed && m_state != State::Override)
        return false;
    const Instant now = m_clock();
    m_overrideUntil = Instant::fromUtcMicros(now.usecSinceEpoch + usecOf(overrideLength));
    evaluate();
    return true;
}

QString VitrinHours::clockText() const
{
    return AppTimezone::formatClock(m_now).left(5);
}

int VitrinHours::driftX() const
{
    // A walk over the driftSteps × driftSteps grid, row by row and back, one step a minute.
    const int step = int(minuteIndex(m_now) % (driftSteps * driftSteps));
    // Odd rows run backwards, so the offset does not jump at a row's end: step 7 is (7, 0), step 8
    // is (7, 1) and step 9 is (6, 1).
    const int row = step / driftSteps;
    return row % 2 == 0 ? step % driftSteps : driftSteps - 1 - step % driftSteps;
}

int VitrinHours::driftY() const
{
    return int(minuteIndex(m_now) % (driftSteps * driftSteps)) / driftSteps;
}
