#pragma once

#include "model/Instant.h"
#include "model/TvSchedule.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

class AppSettingsState;

// The showcase's state against the store's opening hours, read on an Istanbul clock:
//   - Open: within the hours (or no hours set);
//   - Waking: the last ten minutes before an opening: prices, display on, polling every second;
//   - Override: F12 during closed hours shows the prices for thirty minutes;
//   - Closed: the night screen; the board rests (restingChanged).
// It reads the clock again just after each whole minute and whenever the schedule changes, and
// asks for the settings to be read again at each change between open and closed. Each change
// between resting and not is logged once.
class VitrinHours : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the showcase")
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool resting READ resting NOTIFY stateChanged)
    Q_PROPERTY(QString nextOpeningText READ nextOpeningText NOTIFY stateChanged)
    // "21:47": the night screen's clock, and its offset in pixel steps (each coordinate from 0 to
    // driftSteps - 1); the offset moves one step a minute, so no pixel stays lit for long.
    Q_PROPERTY(QString clockText READ clockText NOTIFY minuteChanged)
    Q_PROPERTY(int driftX READ driftX NOTIFY minuteChanged)
    Q_PROPERTY(int driftY READ driftY NOTIFY minuteChanged)
public:
    enum class State { Open, Waking, Override, Closed };
    Q_ENUM(State)

    static constexpr std::chrono::minutes wakeAhead{10};
    static constexpr std::chrono::minutes overrideLength{30};
    static constexpr int driftSteps = 8;

    using Clock = std::function<Instant()>;

    // The state at `now`; `overrideUntil` is the end of a running F12 override.
    static State stateAt(const TvSchedule &schedule, const Instant &now,
                         std::optional<Instant> overrideUntil);

    explicit VitrinHours(QObject *parent = nullptr);

    // The Istanbul clock (AppTimezone::now unless a test sets its own).
    void setClock(Clock clock);
    // The settings whose schedule the board follows and re-reads.
    void setSettings(AppSettingsState *settings);
    // Reads the clock now and then after every whole minute.
    void start();
    // Reads the clock and the schedule and moves to the state they give.
    void evaluate();

    // F12 during closed hours: the prices for `overrideLength`. Returns whether the key acted.
    Q_INVOKABLE bool handleKeyPress(int key, bool isAutoRepeat);

    State state() const { return m_state; }
    bool resting() const { return m_state == State::Closed; }
    QString nextOpeningText() const { return m_nextOpening; }
    QString clockText() const;
    int driftX() const;
    int driftY() const;

signals:
    void stateChanged();
    void minuteChanged();
    // The board starts or ends its rest (the night screen).
    void restingChanged(bool resting);

private:
    TvSchedule schedule() const;
    void scheduleTick();

    Clock m_clock;
    QPointer<AppSettingsState> m_settings;
    QTimer m_timer;
    State m_state = State::Open;
    std::optional<bool> m_scheduleOpen;
    std::optional<Instant> m_overrideUntil;
    Instant m_now;
    QString m_nextOpening;
};
