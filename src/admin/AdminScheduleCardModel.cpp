/*
 * Turns a weekly schedule into editable rows of text and back, and keeps those rows in step with
 * the settings state. follow() fills m_rows through rowsFor(), and m_filled then blocks further
 * fills until setParts() or the end of a save clears it. Edits go through changeRow() to
 * setRows(), which alone writes m_rows and signals the rows that differ. saveAsync() passes a copy
 * through scheduleFrom(), puts it back with its error texts, and awaits the settings state only
 * when every open day is valid.
 */
#include "admin/AdminScheduleCardModel.h"

#include "state/AppSettingsState.h"
#include "state/FailureMessage.h"

AdminScheduleCardModel::Rows AdminScheduleCardModel::rowsFor(const TvSchedule &schedule)
{
    Rows rows{};
    if (schedule.isAlwaysOpen())
        return rows;
    for (std::size_t day = 0; day < rows.size(); ++day) {
        const std::optional<TvSchedule::Hours> &hours = schedule.week()[day];
        rows[day].open = hours.has_value();
        // A closed day keeps the default times of Row, so switching it open offers 09:00 to 20:00
        // rather than blank fields.
        if (hours) {
            rows[day].openTime = TvSchedule::timeText(hours->open);
            rows[day].closeTime = TvSchedule::timeText(hours->close);
        }
    }
    return rows;
}

std::optional<TvSchedule> AdminScheduleCardModel::scheduleFrom(Rows &rows)
{
    TvSchedule::Week week{};
    bool valid = true;
    for (std::size_t day = 0; day < rows.size(); ++day) {
        Row &row = rows[day];
        row.error.clear();
        // Times on a closed day are not parsed, so unreadable text there cannot block a save.
        if (!row.open)
            continue;
        const std::optional<int> open = TvSchedule::parseTime(row.openTime.trimmed());
        const std::optional<int> close = TvSchedule::parseTime(row.closeTime.trimmed());
        // Only equal times are refused, not a close before the open: 22:00 to 02:00 passes, 09:00
        // to 09:00 does not.
        if (!open || !close)
            row.error = QStringLiteral("Saatleri SS:DD biçiminde girin (ör. 09:30)");
        else if (*open == *close)
            row.error = QStringLiteral("Açılış ve kapanış saati aynı olamaz");
        else
            week[day] = TvSchedule::Hours{*open, *close};
        // The loop goes on after a bad row, so one save marks every wrong day at once.
        valid = valid && row.error.isEmpty();
    }
    if (!valid)
        return std::nullopt;
    return TvSchedule(week);
}

AdminScheduleCardModel::AdminScheduleCardModel(QObject *parent) : QAbstractListModel(parent) {}

void AdminScheduleCardModel::setParts(ScreenParts *parts)
{
    if (parts == m_parts)
        return;
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_parts = parts;
    m_settings = parts ? parts->settings() : nullptr;
    m_filled = false;
    if (m_settings)
        connect(m_settings, &AsyncValueBase::changed, this, &AdminScheduleCardModel::follow);
    emit partsChanged();
    // The settings may already hold a value, and waiting for their next change would leave the
    // rows unfilled.
    follow();
}

void AdminScheduleCardModel::follow()
{
    if (m_filled || m_saving || !m_settings || !m_settings->value())
        return;
    m_filled = true;
    const TvSchedule schedule = m_settings->schedule();
    setRows(rowsFor(schedule));
    if (schedule.isAlwaysOpen() != m_alwaysOpen) {
        m_alwaysOpen = schedule.isAlwaysOpen();
        emit alwaysOpenChanged();
    }
}

int AdminScheduleCardModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant AdminScheduleCardModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const Row &row = m_rows[std::size_t(index.row())];
    switch (role) {
    case DayRole:
        return TvSchedule::dayName(index.row());
    case OpenRole:
        return row.open;
    case OpenTimeRole:
        return row.openTime;
    case CloseTimeRole:
        return row.closeTime;
    case ErrorRole:
        return row.error;
    default:
        return {};
    }
}

QHash<int, QByteArray> AdminScheduleCardModel::roleNames() const
{
    return {{DayRole, "day"},
            {OpenRole, "dayOpen"},
            {OpenTimeRole, "openTime"},
            {CloseTimeRole, "closeTime"},
            {ErrorRole, "error"}};
}

void AdminScheduleCardModel::setRows(const Rows &rows)
{
    for (std::size_t day = 0; day < rows.size(); ++day) {
        // Row equality covers the error text too, so a new or cleared message also signals its
        // row.
        if (rows[day] == m_rows[day])
            continue;
        m_rows[day] = rows[day];
        const QModelIndex at = index(int(day));
        emit dataChanged(at, at);
    }
}

void AdminScheduleCardModel::changeRow(int row, const std::function<void(Row &)> &edit)
{
    if (row < 0 || row >= rowCount())
        return;
    // The edit works on a copy because setRows() compares with m_rows; edited in place, the row
    // would look unchanged and emit nothing.
    Rows rows = m_rows;
    edit(rows[std::size_t(row)]);
    setRows(rows);
}

void AdminScheduleCardModel::setDayOpen(int row, bool open)
{
    changeRow(row, [open](Row &r) { r.open = open; });
}

void AdminScheduleCardModel::setOpenTime(int row, const QString &text)
{
    changeRow(row, [&text](Row &r) { r.openTime = text; });
}

void AdminScheduleCardModel::setCloseTime(int row, const QString &text)
{
    changeRow(row, [&text](Row &r) { r.closeTime = text; });
}

void AdminScheduleCardModel::copyMondayToAll()
{
    Rows rows;
    rows.fill(m_rows[0]);
    setRows(rows);
}

void AdminScheduleCardModel::save()
{
    saveAsync();
}

QCoro::Task<> AdminScheduleCardModel::saveAsync()
{
    if (m_saving || !m_settings || !m_settings->value())
        co_return;
    Rows rows = m_rows;
    const std::optional<TvSchedule> schedule = scheduleFrom(rows);
    // Put back before the check below, so that new errors appear and old ones vanish even when
    // nothing is sent.
    setRows(rows);
    if (!schedule)
        co_return;

    m_saving = true;
    emit savingChanged();
    // The card may be destroyed during the await, so self is checked after it before any member is
    // touched.
    const QPointer<AdminScheduleCardModel> self(this);
    AppSettingsState *settings = m_settings;
    std::optional<QString> failure;
    try {
        co_await settings->setSchedule(*schedule);
    } catch (...) {
        failure = failureMessage(std::current_exception());
    }
    if (!self)
        co_return;
    emit notice(failure ? QStringLiteral("Kayıt hatası: ") + *failure
                        : QStringLiteral("Çalışma saatleri sunucuya kaydedildi"),
                snackMs);
    // follow() returns early while m_saving is set, so the flag must be cleared first.
    m_saving = false;
    emit savingChanged();
    // Saved or refused, the card shows what the settings hold now.
    m_filled = false;
    follow();
}
