#include "data/models/JsonDocument.h"

#include "data/models/JsonFailures.h"

#include <string>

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

} // namespace

nlohmann::ordered_json JsonDocument::parse(std::string_view text)
{
    if (nestingDepth(text, maxDepth) > maxDepth)
        throw JsonFormatFailure("JSON nested deeper than " + std::to_string(maxDepth) + " levels");
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception &error) {
        // parse_error for syntax, out_of_range for numbers such as 1e400.
        throw JsonFormatFailure(error.what());
    }
}
