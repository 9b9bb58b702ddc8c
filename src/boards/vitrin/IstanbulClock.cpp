/*
 * Keeps the Istanbul time and date current with a single-shot timer that each tick sets again;
 * nothing runs until start() is called.
 */
#include "boards/vitrin/IstanbulClock.h"

#include "model/AppTimezone.h"

#include <QLocale>

QString IstanbulClock::dateTextFor(const Instant &instant)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toString(AppTimezone::toIstanbul(instant).date(),
                            QStringLiteral("d MMMM yyyy, dddd"));
}

IstanbulClock::IstanbulClock(QObject *parent)
    : QObject(parent), m_now(AppTimezone::now()), m_date(dateTextFor(m_now))
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &IstanbulClock::tick);
}

void IstanbulClock::start()
{
    tick();
}

void IstanbulClock::tick()
{
    m_now = AppTimezone::now();
    emit changed();
    // changed() goes out on each tick, dateChanged() only when the date text differs, as after
    // midnight in Istanbul.
    if (QString date = dateTextFor(m_now); date != m_date) {
        m_date = std::move(date);
        emit dateChanged();
    }
    // The next tick lands just after the next whole second.
    const qint64 ms = AppTimezone::toIstanbul(m_now).millisecond;
    // Measuring from the current milliseconds each time keeps timer delays from adding up: at 400
    // ms past the second the wait is periodMs - 395.
    m_timer.start(int(periodMs - ms) + 5);
}

QString IstanbulClock::text() const
{
    return AppTimezone::formatClock(m_now);
}

QString IstanbulClock::date() const
{
    return m_date;
}
