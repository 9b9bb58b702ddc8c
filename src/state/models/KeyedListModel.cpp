/*
 * Backs applyKeys(): makes keys unique, and finds which roles of a kept row changed by comparing
 * its data() values from before and after the update.
 */
#include "state/models/KeyedListModel.h"

#include <algorithm>

QStringList KeyedListModel::uniqueKeys(const QStringList &keys)
{
    QStringList unique;
    unique.reserve(keys.size());
    QHash<QString, int> seen;
    for (const QString &key : keys) {
        const int n = seen[key]++;
        // Keys a, a, b become a, a + U+0001 + "1", b, so the first occurrence keeps its plain key.
        unique.append(n == 0 ? key : key + QChar(0x1) + QString::number(n));
    }
    return unique;
}

QList<int> KeyedListModel::sortedRoles() const
{
    QList<int> roles = roleNames().keys();
    std::sort(roles.begin(), roles.end());
    return roles;
}

QVariantList KeyedListModel::roleValues(int row, const QList<int> &roles) const
{
    QVariantList values;
    values.reserve(roles.size());
    const QModelIndex at = index(row);
    for (const int role : roles)
        values.append(data(at, role));
    return values;
}

QList<int> KeyedListModel::changedRoles(int row, const QList<int> &roles,
                                        const QVariantList &before) const
{
    QList<int> changed;
    const QModelIndex at = index(row);
    for (qsizetype i = 0; i < roles.size(); ++i) {
        // Values are matched by position, so `before` must have been read with this same `roles`
        // list.
        if (data(at, roles.at(i)) != before.at(i))
            changed.append(roles.at(i));
    }
    return changed;
}
