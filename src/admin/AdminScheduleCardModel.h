#pragma once

#include "model/TvSchedule.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <functional>
#include <optional>

class AppSettingsState;
class ScreenParts;

// The "Çalışma saatleri" card of the admin settings page: one row per weekday, Monday first, with
// its open/closed switch and its opening and closing times as typed ("HH:MM"). The rows are filled
// from the device settings once, when they are first there, and again after each save, saved or
// refused, so that a re-read never overwrites what the admin is typing. While the settings hold no
// hours the shop is always open (alwaysOpen) and the rows offer 09:00–20:00 every day.
// copyMondayToAll() gives every day Monday's row. A save checks the rows (an open day needs two
// different "HH:MM" times; a close before the open runs past midnight), sends the schedule
// through the settings state (server first) and reports the outcome as a notice.
class AdminScheduleCardModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/context/ScreenParts.h")
    // Reads the device settings whose hours it edits and saves.
    Q_PROPERTY(ScreenParts *parts READ parts WRITE setParts NOTIFY partsChanged REQUIRED)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(bool alwaysOpen READ alwaysOpen NOTIFY alwaysOpenChanged)
public:
    enum Role { DayRole = Qt::UserRole + 1, OpenRole, OpenTimeRole, CloseTimeRole, ErrorRole };
    struct Row {
        bool open = true;
        QString openTime = QStringLiteral("09:00");
        QString closeTime = QStringLiteral("20:00");
        QString error;

        bool operator==(const Row &) const = default;
    };
    using Rows = std::array<Row, TvSchedule::daysPerWeek>;
    static constexpr int snackMs = 4000;

    // The rows a schedule shows (the offered hours when it is always open).
    static Rows rowsFor(const TvSchedule &schedule);
    // The schedule the rows describe, or none when a row is wrong; each row's error is set (empty
    // when it is right).
    static std::optional<TvSchedule> scheduleFrom(Rows &rows);

    explicit AdminScheduleCardModel(QObject *parent = nullptr);

    ScreenParts *parts() const { return m_parts; }
    void setParts(ScreenParts *parts);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool saving() const { return m_saving; }
    bool alwaysOpen() const { return m_alwaysOpen; }
    const Rows &rows() const { return m_rows; }

    Q_INVOKABLE void setDayOpen(int row, bool open);
    Q_INVOKABLE void setOpenTime(int row, const QString &text);
    Q_INVOKABLE void setCloseTime(int row, const QString &text);
    // "Her gün aynı": Monday's switch and times for every day.
    Q_INVOKABLE void copyMondayToAll();
    Q_INVOKABLE void save();
    QCoro::Task<> saveAsync();

signals:
    void partsChanged();
    void savingChanged();
    void alwaysOpenChanged();
    void notice(const QString &text, int durationMs);

private:
    // Fills the rows from the settings, once they are there and unless already filled.
    void follow();
    void setRows(const Rows &rows);
    void changeRow(int row, const std::function<void(Row &)> &edit);

    QPointer<ScreenParts> m_parts;
    QPointer<AppSettingsState> m_settings;
    Rows m_rows{};
    bool m_filled = false;
    bool m_saving = false;
    bool m_alwaysOpen = true;
};
