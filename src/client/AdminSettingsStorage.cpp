/*
 * Keeps one default margin template per scope in a key-value store, as JSON text, and reads it
 * back field by field. Loading tolerates absent fields and numbers held as text, but a margin type
 * that is neither a string nor null is an error. The admin products key is only tested and removed
 * here, not written.
 */
#include "client/AdminSettingsStorage.h"

#include "client/JsonObjectText.h"
#include "model/DecimalText.h"
#include "model/JsonFailures.h"
#include "model/JsonFields.h"

const QString AdminSettingsStorage::legacyTemplateKey =
    QStringLiteral("tg_default_margin_template");
const QString AdminSettingsStorage::adminProductsKey = QStringLiteral("tg_admin_products");

void AdminSettingsStorage::saveDefaultMarginTemplate(BulkMarginScope scope,
                                                     const MarginTemplate &margins)
{
    m_store.setValue(BulkMarginScopes::info(scope).templateKey,
                     JsonObjectText::serialize(margins.toJson()));
}

std::optional<MarginTemplate>
AdminSettingsStorage::loadDefaultMarginTemplate(BulkMarginScope scope) const
{
    std::optional<QString> text = m_store.value(BulkMarginScopes::info(scope).templateKey);
    // The older key stands in for gold and coins alone; currencies without a template of their own
    // give nullopt.
    if (!text && scope == BulkMarginScope::goldAndCoins)
        text = m_store.value(legacyTemplateKey);
    if (!text)
        return std::nullopt;

    const nlohmann::ordered_json json = JsonObjectText::parse(*text);
    MarginTemplate result;
    const auto type = json.find(MarginTemplate::typeKey);
    // An absent or null type keeps the one a new MarginTemplate starts with.
    if (type != json.end() && !type->is_null()) {
        if (!type->is_string())
            throw JsonTypeFailure("the margin type of a margin template is not a string");
        result.marginType = marginTypeFromName(type->get<std::string>());
    }
    // A missing key is passed on as JSON null, so it is treated just like a stored null.
    const auto number = [&json](const char *key) {
        const auto it = json.find(key);
        return toDouble(it == json.end() ? nlohmann::ordered_json() : *it);
    };
    result.buyMargin = number(MarginTemplate::buyKey);
    result.sellMargin = number(MarginTemplate::sellKey);
    return result;
}

void AdminSettingsStorage::clear()
{
    // The older key has to go too, or the next load for gold and coins would bring its template
    // back.
    m_store.remove(adminProductsKey);
    m_store.remove(legacyTemplateKey);
    m_store.remove(BulkMarginScopes::info(BulkMarginScope::goldAndCoins).templateKey);
    m_store.remove(BulkMarginScopes::info(BulkMarginScope::currencies).templateKey);
}

// Saved margin templates alone do not count.
bool AdminSettingsStorage::hasSavedSettings() const
{
    return m_store.value(adminProductsKey).has_value();
}

double AdminSettingsStorage::toDouble(const nlohmann::ordered_json &value)
{
    // A JSON 2 gives 2.0 directly; anything else, null included, is parsed from its text form.
    if (value.is_number())
        return value.get<double>();
    return DecimalText::parsePoint(JsonFields::textForm(value));
}
