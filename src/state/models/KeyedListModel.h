#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

// A list model whose rows are keyed: a new list is applied as row removals (in contiguous
// blocks), inserts, moves and dataChanged with only the roles that changed, never a reset, so
// that views keep their delegates, their focus and their scroll position. Subclasses hold the
// rows (each with its key), say how a row is made and updated, and list their roles
// (roleNames()); which roles of a kept row changed is found here, by reading each of them
// through data() before and after the update.
class KeyedListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Keys are unique in a healthy list; a repeated one gets its occurrence number so that every
    // row still has a key of its own.
    static QStringList uniqueKeys(const QStringList &keys);

protected:
    // Brings `rows` (the rows data() reads) to the order of `keys` (unique). `keyOf(row)` reads
    // a row's key, `make(i)` builds the row for keys[i], `update(row, i)` refreshes a kept row
    // with the data of keys[i]; a kept row whose roles changed gets one dataChanged naming them.
    template <typename Row, typename KeyOf, typename Make, typename Update>
    void applyKeys(QList<Row> &rows, const QStringList &keys, KeyOf keyOf, Make make, Update update)
    {
        const QList<int> roles = sortedRoles();
        const QSet<QString> wanted(keys.cbegin(), keys.cend());
        for (int i = int(rows.size()) - 1; i >= 0;) {
            if (wanted.contains(keyOf(rows.at(i)))) {
                --i;
                continue;
            }
            int first = i;
            while (first > 0 && !wanted.contains(keyOf(rows.at(first - 1))))
                --first;
            beginRemoveRows({}, first, i);
            rows.remove(first, i - first + 1);
            endRemoveRows();
            i = first - 1;
        }

        for (int i = 0; i < keys.size(); ++i) {
            int at = -1;
            for (int j = i; j < rows.size(); ++j) {
                if (keyOf(rows.at(j)) == keys.at(i)) {
                    at = j;
                    break;
                }
            }
            if (at < 0) {
                beginInsertRows({}, i, i);
                rows.insert(i, make(i));
                endInsertRows();
                continue;
            }
            if (at != i) {
                // `at` lies after `i`: the row lands before the row now at `i`.
                beginMoveRows({}, at, at, {}, i);
                rows.move(at, i);
                endMoveRows();
            }
            const QVariantList before = roleValues(i, roles);
            update(rows[i], i);
            const QList<int> changed = changedRoles(i, roles, before);
            if (!changed.isEmpty())
                emit dataChanged(index(i), index(i), changed);
        }
    }

private:
    // The roles of roleNames(), in ascending order.
    QList<int> sortedRoles() const;
    QVariantList roleValues(int row, const QList<int> &roles) const;
    // Those of `roles` whose value at `row` is no longer the one in `before`.
    QList<int> changedRoles(int row, const QList<int> &roles, const QVariantList &before) const;
};
