/*
 * Parses a path such as data[code=GRAM].buy into steps once, then walks those steps through a JSON
 * document as often as needed. `parse` hands the text to Reader, which moves one position, `m_i`,
 * from left to right and throws FeedMapError at the first fault. `resolve` throws nothing of its
 * own: a document that does not fit the path gives a null pointer. The example yields three steps:
 * the key data, a selector for the record whose code is GRAM, and the key buy.
 */
#include "feeds/FeedPath.h"

#include "feeds/FeedMap.h"

#include <algorithm>

namespace
{

// "[2]": digits only.
bool isPosition(QStringView text)
{
    // The test for empty is needed because all_of is true for an empty range; with it, "[]" is no
    // position.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// Tells whether one list record is the one a selector asks for. Texts must agree exactly, case
// included. `textOnly` comes from a quoted value: [id=7] matches both the number 7 and the text
// "7", [id="7"] only the text.
bool selectorMatches(const nlohmann::ordered_json &record, const std::string &field,
                     const std::string &value, bool textOnly)
{
    if (!record.is_object())
        return false;
    const auto found = record.find(field);
    if (found == record.end())
        return false;
    if (found->is_string())
        return found->get_ref<const std::string &>() == value;
    if (textOnly)
        return false;
    if (found->is_boolean())
        return value == (found->get<bool>() ? "true" : "false");
    if (found->is_number()) {
        bool ok = false;
        // Numbers are compared by value, not spelling: [id=7.0] and [id=07] both find a JSON 7. A
        // selector value that is no number leaves `ok` false and matches no number.
        const double wanted = QByteArray::fromStdString(value).toDouble(&ok);
        return ok && found->get<double>() == wanted;
    }
    return false;
}

} // namespace

// Reads a path's text left to right into its steps; every refusal names the column it stopped at.
class FeedPath::Reader
{
public:
    // Keeps references to both arguments, so they must outlive the reader. `parse` passes the
    // path's own members and is done with the reader in one statement.
    Reader(const QString &text, std::vector<Step> &steps) : m_text(text), m_steps(steps) {}

    void read()
    {
        // A path may open with a bracket, for a reply that is itself a list: "[0].buy".
        if (!at(QLatin1Char('[')))
            key();
        while (m_i < m_text.size()) {
            if (at(QLatin1Char('['))) {
                bracket();
            } else if (at(QLatin1Char('.'))) {
                ++m_i;
                if (m_i == m_text.size())
                    fail(m_i - 1, QStringLiteral("ends with '.'"));
                // A key has to follow the dot, so "a.[0]" is refused for an empty key; the right
                // form is "a[0]".
                key();
            } else {
                // Reached only after a bracket, because `key` stops nowhere but at '.', '[' or the
                // end: "a[0]b" fails at the 'b'.
                fail(m_i, QStringLiteral("has '%1' after ']'").arg(m_text[m_i]));
            }
        }
    }

private:
    bool at(QChar c) const { return m_i < m_text.size() && m_text[m_i] == c; }

    // The column of the character at `index`, counted in characters from 1.
    qsizetype column(qsizetype index) const
    {
        qsizetype column = 1;
        for (qsizetype i = 0; i < index; ++i) {
            // A character outside the basic plane takes two QChars; skipping the low surrogate
            // counts it once.
            if (!m_text[i].isLowSurrogate())
                ++column;
        }
        return column;
    }

    // "path 'P' WHY at column N[HINT]".
    [[noreturn]] void fail(qsizetype index, const QString &why, const QString &hint = {}) const
    {
        // One arg() for all: a '%3' in the path's own text stays as it is.
        throw FeedMapError(QStringLiteral("path '%1' %2 at column %3%4")
                               .arg(m_text, why, QString::number(column(index)), hint)
                               .toStdString());
    }

    void push(qsizetype start, Step step)
    {
        // Tested before adding, so a path of exactly maxSteps steps still passes.
        if (int(m_steps.size()) == maxSteps)
            fail(start, QStringLiteral("has more than %1 steps").arg(maxSteps));
        m_steps.push_back(std::move(step));
    }

    // An unquoted key, up to the next '.' or '['.
    void key()
    {
        const qsizetype start = m_i;
        if (at(QLatin1Char('"')))
            fail(start, QStringLiteral("has a quoted key outside brackets"),
                 QStringLiteral("; write it as [\"...\"]"));
        while (m_i < m_text.size() && !at(QLatin1Char('.')) && !at(QLatin1Char('['))) {
            if (at(QLatin1Char(']')))
                fail(m_i, QStringLiteral("has a ']' without '['"));
            ++m_i;
        }
        if (m_i == start)
            fail(start, QStringLiteral("has an empty key"));
        push(start, {Step::key, m_text.mid(start, m_i - start).toStdString(), {}, 0});
    }

    // A quoted text; `\"` and `\\` are its only escapes.
    std::string quoted()
    {
        // Starts on the opening quote and leaves `m_i` just past the closing one. `open` is kept
        // so that an unclosed text is reported where it began.
        const qsizetype open = m_i++;
        QString out;
        while (m_i < m_text.size()) {
            const QChar c = m_text[m_i];
            if (c == QLatin1Char('"')) {
                ++m_i;
                return out.toStdString();
            }
            if (c == QLatin1Char('\\')) {
                // A backslash at the very end has nothing to escape. Leaving the loop reports the
                // quote as unclosed and keeps the index below within the text.
                if (m_i + 1 == m_text.size())
                    break;
                const QChar escaped = m_text[m_i + 1];
                if (escaped != QLatin1Char('"') && escaped != QLatin1Char('\\'))
                    fail(m_i, QStringLiteral("has the escape '\\%1'").arg(escaped),
                         QStringLiteral("; inside quotes only \\\" and \\\\ escape"));
                out += escaped;
                m_i += 2;
                continue;
            }
            out += c;
            ++m_i;
        }
        fail(open, QStringLiteral("has an unclosed '\"'"));
    }

    // Takes the ']' that must follow a quoted text, and refuses anything in between, as in ["a"b].
    // `open` is the place of the '[', reported when the path ends first.
    void close(qsizetype open, const QString &after)
    {
        if (m_i == m_text.size())
            fail(open, QStringLiteral("has an unclosed '['"));
        if (!at(QLatin1Char(']')))
            fail(m_i, QStringLiteral("has '%1' after %2").arg(QString(m_text[m_i]), after));
        ++m_i;
    }

    // An unquoted run inside brackets, up to ']' (or '=' when `toEquals`).
    QString plain(qsizetype open, bool toEquals)
    {
        // Stops on the ']' or '=' without taking it, and the caller steps over it. Running out of
        // text throws, so on return `m_i` is on one of the two.
        const qsizetype start = m_i;
        while (m_i < m_text.size() && !at(QLatin1Char(']')) &&
               !(toEquals && at(QLatin1Char('=')))) {
            if (at(QLatin1Char('[')))
                fail(m_i, QStringLiteral("has a '[' inside brackets"));
            ++m_i;
        }
        if (m_i == m_text.size())
            fail(open, QStringLiteral("has an unclosed '['"));
        return m_text.mid(start, m_i - start);
    }

    // The value of a selector whose field is read, and the closing ']'.
    void selector(qsizetype open, std::string field)
    {
        ++m_i; // '='
        if (at(QLatin1Char('"'))) {
            std::string value = quoted();
            close(open, QStringLiteral("a quoted value"));
            push(open, {Step::selectText, std::move(field), std::move(value), 0});
            return;
        }
        // With `toEquals` false an '=' belongs to the value: [code=a=b] looks for "a=b".
        const QString value = plain(open, false);
        ++m_i;
        push(open, {Step::select, std::move(field), value.toStdString(), 0});
    }

    // "[N]", "[field=value]" or "[\"key\"]".
    void bracket()
    {
        const qsizetype open = m_i++;
        if (at(QLatin1Char('"'))) {
            // A quoted name can be a key or the field of a selector; the next character decides.
            // Quoting lets a name hold '.' or '[': ["a.b"] is one step, a.b is two.
            std::string name = quoted();
            if (at(QLatin1Char('='))) {
                selector(open, std::move(name));
                return;
            }
            close(open, QStringLiteral("a quoted key"));
            push(open, {Step::key, std::move(name), {}, 0});
            return;
        }
        const QString inner = plain(open, true);
        if (at(QLatin1Char('='))) {
            if (inner.isEmpty())
                fail(open, QStringLiteral("has a selector without a field"));
            selector(open, inner.toStdString());
            return;
        }
        ++m_i; // ']'
        if (!isPosition(inner))
            fail(open, QStringLiteral("has '[%1]', neither a list position, a field=value "
                                      "selector nor a quoted key")
                           .arg(inner));
        // Eight digits or more count as beyond the limit without being converted, so no length of
        // input can overflow. Leading zeros count as digits too: [00000001] is refused.
        const qint64 position = inner.size() > 7 ? maxIndex + 1 : inner.toLongLong();
        if (position > maxIndex)
            fail(open, QStringLiteral("has a list position beyond %1").arg(maxIndex));
        push(open, {Step::index, {}, {}, position});
    }

    const QString &m_text;
    std::vector<Step> &m_steps;
    qsizetype m_i = 0;
};

FeedPath FeedPath::parse(const QString &text)
{
    if (text.isEmpty())
        throw FeedMapError("path is empty");
    if (text.size() > maxLength)
        throw FeedMapError(QStringLiteral("path '%1' is longer than %2 characters")
                               .arg(text, QString::number(maxLength))
                               .toStdString());
    FeedPath path;
    path.m_text = text;
    // Steps are added to the path as they are read. If the reader throws, the half-filled path
    // goes away with the exception and the caller never gets it.
    Reader(path.m_text, path.m_steps).read();
    return path;
}

// The result points into `document`, so it holds only while that lives unchanged. A JSON null at
// the end of the path is returned as a node, not as nullptr.
const nlohmann::ordered_json *FeedPath::resolve(const nlohmann::ordered_json &document) const
{
    const nlohmann::ordered_json *at = &document;
    for (const Step &step : m_steps) {
        switch (step.kind) {
        case Step::key: {
            if (!at->is_object())
                return nullptr;
            const auto found = at->find(step.name);
            if (found == at->end())
                return nullptr;
            at = &*found;
            break;
        }
        case Step::index:
            // Positions count from 0, and the parser takes digits only, so none is negative and
            // the upper bound is enough.
            if (!at->is_array() || step.position >= qint64(at->size()))
                return nullptr;
            at = &(*at)[size_t(step.position)];
            break;
        case Step::select:
        case Step::selectText: {
            if (!at->is_array())
                return nullptr;
            // The first matching record wins. If a later step fails on it, the search does not
            // come back for another record with the same value.
            const nlohmann::ordered_json *match = nullptr;
            for (const auto &record : *at) {
                if (selectorMatches(record, step.name, step.value, step.kind == Step::selectText)) {
                    match = &record;
                    break;
                }
            }
            if (!match)
                return nullptr;
            at = match;
            break;
        }
        }
    }
    return at;
}
