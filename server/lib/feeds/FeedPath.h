#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// Where one value sits in a provider's reply: dotted keys ("data.GRAMALTIN.alis"), list
// positions ("items[2].bid", "[0].satis"), selectors that pick the first record of a list whose
// field holds a value ("rates[code=USD].ask") and quoted keys for keys that hold a '.', a bracket
// or an '=' ("rates[\"XAU.GRAM\"].buy", "data[\"gram-altin\"][\"Alış\"]"); inside quotes `\"` and
// `\\` are the only escapes. An unquoted selector value matches a text field with the same text,
// a number field with the same number, or a true/false field; a quoted one ("[code=\"USD\"]",
// where the field may be quoted too) matches a text field only.
class FeedPath
{
public:
    // Reads the path's text; throws FeedMapError naming the fault and its column (counted from
    // 1) when the path can never match a JSON value (empty step, unclosed bracket or quote, a
    // position that is not a whole number, ...).
    static FeedPath parse(const QString &text);

    // The value the path leads to in `document`, or nullptr where a step finds nothing.
    const nlohmann::ordered_json *resolve(const nlohmann::ordered_json &document) const;

    const QString &text() const { return m_text; }

    // More steps than a bounded reply can nest can never match.
    static constexpr int maxSteps = 64;
    static constexpr int maxLength = 512;
    static constexpr qint64 maxIndex = 1000000;

private:
    struct Step {
        enum Kind { key, index, select, selectText } kind = key;
        std::string name;  // key; the field of a selector
        std::string value; // the selector's value
        qint64 position = 0;
    };
    class Reader;

    QString m_text;
    std::vector<Step> m_steps;
};
