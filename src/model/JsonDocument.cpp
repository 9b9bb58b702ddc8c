#include "model/JsonDocument.h"

#include "model/JsonFailures.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// The deepest nesting of arrays and objects in the text, counted outside strings; stops as soon as
// `limit` is passed. Malformed text is left to the parser.
int nestingDepth(std::string_view text, int limit)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit)
                    return deepest;
            }
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
    return deepest;
}

// Where the reader stood when it failed, as a path such as "data.prices[0].sell". The text is
// read again with a callback that follows the keys and list positions; the read stops at the
// same place as the first one did.
QString failurePath(std::string_view text)
{
    struct Frame {
        bool list = false;
        std::string key;
        long long count = 0; // elements begun so far (lists)
    };
    std::vector<Frame> frames;
    const auto beginElement = [&frames] {
        if (!frames.empty() && frames.back().list)
            ++frames.back().count;
    };
    using Event = nlohmann::ordered_json::parse_event_t;
    const auto follow = [&](int, Event event, nlohmann::ordered_json &parsed) {
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            beginElement();
            frames.push_back({event == Event::array_start, {}, 0});
            break;
        case Event::object_end:
        case Event::array_end:
            if (!frames.empty())
                frames.pop_back();
            break;
        case Event::key:
            if (!frames.empty() && parsed.is_string())
                frames.back().key = parsed.get<std::string>();
            break;
        case Event::value:
            beginElement();
            break;
        }
        return true; // kept: a parser drops the events inside what it discards
    };
    try {
        const nlohmann::ordered_json read =
            nlohmann::ordered_json::parse(text.begin(), text.end(), follow);
        Q_UNUSED(read);
    } catch (const nlohmann::json::exception &) {
    }
    QString path;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame &frame = frames[i];
        if (frame.list) {
            // The failing element is the next one in the innermost list, the one begun last in
            // the lists around it.
            const long long index = i + 1 == frames.size() ? frame.count : frame.count - 1;
            path += QStringLiteral("[%1]").arg(index);
        } else {
            if (!path.isEmpty())
                path += QLatin1Char('.');
            path += QString::fromStdString(frame.key);
        }
    }
    return path;
}

// The number nlohmann quotes in an out-of-range message ("... parsing '1e400'"), else "".
QString quotedNumber(const char *message)
{
    const std::string_view text(message);
    const size_t open = text.find('\'');
    const size_t close = open == std::string_view::npos ? open : text.find('\'', open + 1);
    if (close == std::string_view::npos || close - open - 1 > 40)
        return {};
    return QString::fromLatin1(text.substr(open + 1, close - open - 1));
}

} // namespace

nlohmann::ordered_json JsonDocument::parse(std::string_view text)
{
    if (nestingDepth(text, maxDepth) > maxDepth)
        throw JsonFormatFailure("JSON nested deeper than " + std::to_string(maxDepth) + " levels",
                                QStringLiteral("Yanıt %1 düzeyden derin iç içe").arg(maxDepth));
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::out_of_range &error) {
        // A number such as 1e400, beyond the range of a double.
        const QString path = failurePath(text);
        const QString number = quotedNumber(error.what());
        QString where = path.isEmpty() ? QStringLiteral("Yanıttaki")
                                       : QStringLiteral("\"%1\" alanındaki").arg(path);
        throw JsonFormatFailure(error.what(),
                                QStringLiteral("%1 %2 sayısı çok büyük")
                                    .arg(where, number.isEmpty() ? QStringLiteral("bir") : number));
    } catch (const nlohmann::json::parse_error &error) {
        throw JsonFormatFailure(
            error.what(),
            QStringLiteral("Yanıt geçerli bir JSON metni değil (%1. baytta)").arg(error.byte));
    } catch (const nlohmann::json::exception &error) {
        throw JsonFormatFailure(error.what());
    }
}
