// The keyed list model's base: a new list arrives as removals, inserts and moves that keep every
// row's identity (persistent indexes follow their key), and a kept row whose values changed gets
// one dataChanged naming exactly the roles whose values changed, compared by the base itself.
// QAbstractItemModelTester watches every step.

#include "state/models/KeyedListModel.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>

namespace
{
// A list of texts keyed by name; its second role follows from the first.
class TextList : public KeyedListModel
{
public:
    enum Role { TextRole = Qt::UserRole + 1, LengthRole };

    // Each item "key=text".
    void apply(const QStringList &items)
    {
        QStringList names;
        QStringList texts;
        for (const QString &item : items) {
            // Only the first '=' divides an item: the name is field 0 and the text is everything
            // after it, so "a=b=c" gives "a" and "b=c".
            names << item.section(QLatin1Char('='), 0, 0);
            texts << item.section(QLatin1Char('='), 1);
        }
        // Names may repeat but row keys may not, so each row holds both: the key tells rows apart,
        // while items() rebuilds the input from the name.
        const QStringList keys = uniqueKeys(names);
        // The three callbacks read a row's key, build the row for position i of the new list, and
        // bring a kept row up to date from position i. The last one writes only the text, since a
        // kept row already has its key and name.
        applyKeys(
            m_rows, keys, [](const Row &row) { return row.key; },
            [&](int i) {
                return Row{keys.at(i), names.at(i), texts.at(i)};
            },
            [&](Row &row, int i) { row.text = texts.at(i); });
    }

    QStringList items() const
    {
        QStringList out;
        for (const Row &row : m_rows)
            out << row.name + QLatin1Char('=') + row.text;
        return out;
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat list: rows have no children, so a valid parent must answer 0.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Keeps the at() below in range: an index that is invalid, out of range, from another
        // model or below a parent gets an empty value.
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const Row &row = m_rows.at(index.row());
        switch (role) {
        case TextRole:
            return row.text;
        case LengthRole:
            // Derived from the text, so a text change may or may not change this role: "ab" to
            // "cd" leaves it at 2, "ab" to "abc" makes it 3.
            return int(row.text.size());
        default:
            return {};
        }
    }
    QHash<int, QByteArray> roleNames() const override
    {
        return {{TextRole, "text"}, {LengthRole, "length"}};
    }

private:
    struct Row {
        QString key;
        QString name;
        QString text;
    };
    QList<Row> m_rows;
};
} // namespace

class TstKeyedListModel : public QObject
{
    Q_OBJECT
private slots:
    // Each row: the list before and after; each dataChanged as "row:role,role" (rows after the
    // change, roles by name in the model's order).
    void apply_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("changes");

        QTest::newRow("same list: nothing")
            << QStringList{"a=1", "b=2"} << QStringList{"a=1", "b=2"} << QStringList{};
        QTest::newRow("one role of a row")
            << QStringList{"a=ab", "b=x"} << QStringList{"a=cd", "b=x"} << QStringList{"0:text"};
        QTest::newRow("both roles of a row")
            << QStringList{"a=ab", "b=x"} << QStringList{"a=abc", "b=x"}
            << QStringList{"0:text,length"};
        // c and e go, f arrives, and d, b, a end in reverse order. No kept text differs, so moving
        // alone must not send dataChanged.
        QTest::newRow("removed, inserted and moved rows keep the rest unchanged")
            << QStringList{"a=1", "b=2", "c=3", "d=4", "e=5"}
            << QStringList{"d=4", "f=6", "b=2", "a=1"} << QStringList{};
        // c goes from row 2 to row 0 and its text from "3" to "33", so the change is expected at
        // the new row, with the length going from 1 to 2.
        QTest::newRow("a moved row that changed")
            << QStringList{"a=1", "b=2", "c=3"} << QStringList{"c=33", "a=1", "b=2"}
            << QStringList{"0:text,length"};
        // The second a pairs with the second a of the new list, now row 2. Its text goes from "2"
        // to "9" at an unchanged length, so only text is named.
        QTest::newRow("repeated keys stay apart")
            << QStringList{"a=1", "a=2", "b=3"} << QStringList{"b=3", "a=1", "a=9"}
            << QStringList{"2:text"};
        QTest::newRow("from empty") << QStringList{} << QStringList{"a=1", "b=2"} << QStringList{};
        QTest::newRow("to empty") << QStringList{"a=1", "b=2"} << QStringList{} << QStringList{};
    }

    void apply()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QStringList, changes);

        TextList model;
        // Attached while the model is still empty, so the first fill is checked as well as the
        // update.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.apply(before);
        QCOMPARE(model.items(), before);

        // Where each row of `before` must be afterwards, by key and occurrence.
        const QStringList beforeKeys = KeyedListModel::uniqueKeys([&] {
            QStringList names;
            for (const QString &item : before)
                names << item.section(QLatin1Char('='), 0, 0);
            return names;
        }());
        const QStringList afterKeys = KeyedListModel::uniqueKeys([&] {
            QStringList names;
            for (const QString &item : after)
                names << item.section(QLatin1Char('='), 0, 0);
            return names;
        }());
        // Row i holds beforeKeys[i], as the items() check above has shown, so each persistent
        // index can later be looked up by its key.
        QList<QPersistentModelIndex> rows;
        for (int i = 0; i < model.rowCount(); ++i)
            rows << QPersistentModelIndex(model.index(i));

        // Created after the first fill, so that both spies record only the second apply.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.apply(after);

        QCOMPARE(model.items(), after);
        QCOMPARE(resets.size(), 0);
        // A removed row needs no case of its own: its persistent index turns invalid with row -1,
        // and indexOf also gives -1 for a key that is gone.
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows.at(i).row(), int(afterKeys.indexOf(beforeKeys.at(i))));

        const QHash<int, QByteArray> names = model.roleNames();
        QStringList seen;
        for (const QList<QVariant> &signal : std::as_const(changed)) {
            const auto first = signal.at(0).value<QModelIndex>();
            // Each signal must cover a single row, otherwise the "row:roles" text built below
            // would hide the others.
            QCOMPARE(signal.at(1).value<QModelIndex>(), first);
            QStringList roles;
            for (const int role : signal.at(2).value<QList<int>>())
                roles << QString::fromLatin1(names.value(role));
            seen << QString::number(first.row()) + QLatin1Char(':') + roles.join(QLatin1Char(','));
        }
        // Compares whole lists, so a missing, extra or reordered signal fails too.
        QCOMPARE(seen, changes);
    }
};

QTEST_GUILESS_MAIN(TstKeyedListModel)
#include "tst_keyed_list_model.moc"
