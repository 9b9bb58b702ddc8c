/*
 * Makes repeated keys distinct: of two equal keys, the second gets U+0001 and "1" appended.
 */
#include "presentation/models/KeyedListModel.h"

QStringList KeyedListModel::uniqueKeys(const QStringList &keys)
{
    QStringList unique;
    unique.reserve(keys.size());
    QHash<QString, int> seen;
    for (const QString &key : keys) {
        const int n = seen[key]++;
        unique.append(n == 0 ? key : key + QChar(0x1) + QString::number(n));
    }
    return unique;
}
