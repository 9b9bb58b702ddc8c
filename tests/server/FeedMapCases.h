// Cases of the feed map's test whose texts hold quotes and backslashes in raw strings: moc reads
// raw strings as plain ones and loses its way in these before the test's class, so they live here.
#pragma once

namespace FeedMapCases
{
// Keys a dotted path cannot name, and records told apart by a text or a number.
constexpr const char *kQuotedKeys = R"({
    "rates": {"XAU.GRAM": {"buy": 5246.8}, "a\"b": 1, "c\\d": 2, "x[0]": 3, "k=v": 4, "": 5},
    "data": {"gram-altin": {"Alış": "5.246,80"}},
    "list": [{"id": 7, "code": "USD", "ad soyad": "X.Y", "v": 1},
             {"id": "7", "code": "X.Y]", "v": 2}]
})";

// One row of a table: its name, a path and what it gives.
struct Row {
    const char *name, *path, *result;
};

// Where quoted paths lead in kQuotedKeys ("" for nothing).
const Row kQuotedPaths[] = {
    {"quoted key with a dot", R"(rates["XAU.GRAM"].buy)", "5246.8"},
    {"quoted keys in a row", R"(data["gram-altin"]["Alış"])", R"("5.246,80")"},
    {"quoted and unquoted keys", R"(data["gram-altin"].Alış)", R"("5.246,80")"},
    {"escaped quote", R"(rates["a\"b"])", "1"},
    {"escaped backslash", R"(rates["c\\d"])", "2"},
    {"brackets inside quotes", R"(rates["x[0]"])", "3"},
    {"equals inside quotes", R"(rates["k=v"])", "4"},
    {"empty quoted key", R"(rates[""])", "5"},
    {"quoted key at the top", R"(["rates"]["k=v"])", "4"},
    {"quoted key is no position", R"(list["0"])", ""},
    {"unquoted selector value matches a number", "list[id=7].v", "1"},
    {"quoted selector value matches a text only", R"(list[id="7"].v)", "2"},
    {"quoted selector value with ']' and '.'", R"(list[code="X.Y]"].v)", "2"},
    {"quoted selector field", R"(list["ad soyad"="X.Y"].v)", "1"},
    {"quoted key is case-exact", R"(rates["xau.gram"].buy)", ""},
};

// Paths that can never match, and (part of) the line that refuses each.
const Row kPathRefusals[] = {
    {"empty", "", "path is empty"},
    {"empty step", "data..alis", "path 'data..alis' has an empty key at column 6"},
    {"leading dot", ".alis", "has an empty key at column 1"},
    {"trailing dot", "data.", "ends with '.' at column 5"},
    {"unclosed", "rates[0.bid", "has an unclosed '[' at column 6"},
    {"stray close", "rates]0", "has a ']' without '[' at column 6"},
    {"nested", "rates[a[0]]", "has a '[' inside brackets at column 8"},
    {"not a position", "rates[-1]",
     "has '[-1]', neither a list position, a field=value "
     "selector nor a quoted key at column 6"},
    {"empty brackets", "rates[]", "has '[]', neither a list position"},
    {"selector without field", "rates[=USD]", "has a selector without a field at column 6"},
    {"text after bracket", "rates[0]bid", "has 'b' after ']' at column 9"},
    {"bracket after dot", "rates.[0]", "has an empty key at column 7"},
    {"huge position", "rates[99999999999999999999]", "beyond 1000000 at column 6"},
    {"unclosed quote", R"(rates["XAU.GRAM].buy)",
     R"(path 'rates["XAU.GRAM].buy' has an unclosed '"' at column 7)"},
    {"quote closed, bracket not", R"(rates["XAU.GRAM")", "has an unclosed '[' at column 6"},
    {"unknown escape", R"(rates["a\nb"])",
     R"(has the escape '\n' at column 9; inside quotes only \" and \\ escape)"},
    {"lone backslash at the end", R"(rates["a\)", "has an unclosed '\"' at column 7"},
    {"text after a quoted key", R"(rates["a"b])", "has 'b' after a quoted key at column 10"},
    {"text after a quoted value", R"(rates[code="USD"x])",
     "has 'x' after a quoted value at column 17"},
    {"quoted key after a dot", R"(data."XAU.GRAM")",
     R"(has a quoted key outside brackets at column 6; write it as ["..."])"},
    {"columns count characters", "💰..x", "has an empty key at column 3"},
    {"a percent sign in the path", "a%3..b", "path 'a%3..b' has an empty key at column 5"},
};

// The provider shapes the README's table shows, reply and mapping as printed there, and the quotes
// the mapping gives ("SYMBOL buy sell", in symbol order, separated by ';').
struct Shape {
    const char *name, *reply, *map, *quotes;
};
const Shape kShapes[] = {
    {"keyed by codes, Turkish texts with a sign",
     R"({"Güncelleme Tarihi": "04-01-2027 10:42:05", "gram-altin": {"Alış": "₺5.246,80", )"
     R"("Satış": "₺5.300,10", "Değişim": "%0,32"}, "USD": {"Alış": "₺43,5010", "Satış": )"
     R"("₺43,6120", "Değişim": "%0,05"}})",
     R"({"GRAM": {"buy": "gram-altin.Alış", "sell": "gram-altin.Satış"}, "USDTRY": {"buy": )"
     R"("USD.Alış", "sell": "USD.Satış"}, "number_format": "tr"})",
     "GRAM 5246.8 5300.1;USDTRY 43.501 43.612"},
    {"records under a key, numbers",
     R"({"success": true, "result": {"updated": 1799999999, "items": [{"symbol": "USD/TRY", )"
     R"("bid": 43.501, "ask": 43.612}, {"symbol": "XAU/TRY", "unit": "gram", "bid": 5246.8, )"
     R"("ask": 5300.1}]}})",
     R"({"USDTRY": {"buy": "result.items[symbol=USD/TRY].bid", "sell": )"
     R"("result.items[symbol=USD/TRY].ask"}, "GRAM": {"buy": )"
     R"("result.items[symbol=XAU/TRY].bid", "sell": "result.items[symbol=XAU/TRY].ask"}, )"
     R"("interval_seconds": 2})",
     "GRAM 5246.8 5300.1;USDTRY 43.501 43.612"},
    {"keys with dots",
     R"({"base": "TRY", "rates": {"XAU.GRAM": {"buy": "5246.80", "sell": "5300.10"}, "USD.TRY": )"
     R"({"buy": "43.5010", "sell": "43.6120"}}})",
     R"({"GRAM": {"buy": "rates[\"XAU.GRAM\"].buy", "sell": "rates[\"XAU.GRAM\"].sell"}, )"
     R"("USDTRY": {"buy": "rates[\"USD.TRY\"].buy", "sell": "rates[\"USD.TRY\"].sell"}, )"
     R"("number_format": "en"})",
     "GRAM 5246.8 5300.1;USDTRY 43.501 43.612"},
};
} // namespace FeedMapCases
