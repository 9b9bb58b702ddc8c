/*
 * Holds the store profile form as two arrays, m_texts and m_errors, both indexed by the field's
 * number, which is also its list row. follow() maps the source to a status and hands its profile
 * to applyProfile(), which fills the texts once and then ignores further profiles until a save
 * succeeds. Typed text comes in through setFieldText() and setText() and is filtered before it is
 * stored. saveAsync() runs validate(), then profileFrom(), then awaits the source; success clears
 * m_applied and calls follow() again, while failure leaves the texts alone.
 */
#include "admin/AdminStoreProfileCardModel.h"

#include "model/StoreInfo.h"
#include "state/FailureMessage.h"
#include "state/StoreProfileState.h"

#include <QUrl>

#include <algorithm>

namespace
{
using Field = AdminStoreProfileCardModel::Field;

// The start of the default map link ("https://host/first-segment/..."), as an example of what
// belongs in the field.
QString mapsHint()
{
    const QUrl url(StoreInfo::mapsUrl());
    QString start = url.scheme() + QStringLiteral("://") + url.host() + QLatin1Char('/');
    // The path starts with a slash, so section 0 is empty and section 1 is the first segment: /a/b
    // gives "a" and the hint ends in /a/..., while an empty path leaves just the host before the
    // dots.
    const QString firstSegment = url.path().section(QLatin1Char('/'), 1, 1);
    if (!firstSegment.isEmpty())
        start += firstSegment + QLatin1Char('/');
    return start + QStringLiteral("...");
}

// Line breaks do not count, because the IBAN field takes one IBAN per line.
bool isIbanSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}
} // namespace

// Entries must stand in the order of the Field enum, since data() picks an entry by row and
// filterInput() by the field's number; swapped entries would put a label over another field's
// text. A new field needs an enumerator, a raised fieldCount and an entry at the same position.
// The table is built once, on the first call, and the map hint with it.
const std::array<AdminStoreProfileCardModel::FieldLayout, AdminStoreProfileCardModel::fieldCount> &
AdminStoreProfileCardModel::fieldLayouts()
{
    // Shared by Phone and Whatsapp; it only guides the on-screen keyboard, and no check here
    // rejects other characters.
    const auto phone = Qt::ImhDialableCharactersOnly;
    static const std::array<FieldLayout, fieldCount> specs = {{
        {Field::SignName, QStringLiteral("Tabela adı"), QStringLiteral("Üst bardaki marka adı"), 1,
         1, Qt::ImhNone, QStringLiteral("Tabela adı gerekli")},
        {Field::TaxpayerName,
         QStringLiteral("Mükellef adı"),
         QStringLiteral("IBAN satırının sağında görünür"),
         1,
         1,
         Qt::ImhNone,
         {}},
        {Field::Slogan, QStringLiteral("Slogan (TV vitrin)"), {}, 1, 1, Qt::ImhNone, {}},
        {Field::IbanPaymentWarning,
         QStringLiteral("IBAN havale uyarısı"),
         QStringLiteral("Mobil ve TV vitrinde IBAN yanında görünür"),
         2,
         4,
         Qt::ImhNone,
         {}},
        {Field::Iban,
         QStringLiteral("IBAN"),
         QStringLiteral("Boşluksuz yazın. Birden fazla IBAN için Enter"),
         1,
         4,
         Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText,
         {}},
        {Field::Address,
         QStringLiteral("Adres"),
         {},
         2,
         3,
         Qt::ImhNone,
         QStringLiteral("Adres gerekli")},
        {Field::MapsUrl,
         QStringLiteral("Google Maps / yol tarifi linki"),
         mapsHint(),
         1,
         1,
         Qt::ImhNone,
         {}},
        {Field::Phone,
         QStringLiteral("Telefon"),
         {},
         1,
         1,
         phone,
         QStringLiteral("Telefon gerekli")},
        {Field::Whatsapp,
         QStringLiteral("WhatsApp (isteğe bağlı)"),
         QStringLiteral("Boş bırakılırsa telefon kullanılır"),
         1,
         1,
         phone,
         {}},
        {Field::VitrinInstagramCaption,
         QStringLiteral("TV vitrin Instagram metni"),
         QStringLiteral("Alt banttaki Instagram QR kutusunda görünür"),
         2,
         3,
         Qt::ImhNone,
         {}},
        {Field::InstagramUrl, QStringLiteral("Instagram bağlantısı"), {}, 1, 1, Qt::ImhNone, {}},
        {Field::InstagramHandle,
         QStringLiteral("Instagram kullanıcı adı"),
         StoreInfo::instagramHandle(),
         1,
         1,
         Qt::ImhNone,
         {}},
        {Field::WebsiteUrl,
         QStringLiteral("Web sitesi"),
         QStringLiteral("https://..."),
         1,
         1,
         Qt::ImhNone,
         {}},
    }};
    return specs;
}

// The default texts become real field contents here: if the stored warning is empty and the admin
// saves without touching it, profileFrom() sends the default as the warning.
AdminStoreProfileCardModel::Texts AdminStoreProfileCardModel::textsFor(const StoreProfile &profile)
{
    Texts texts;
    const auto set = [&texts](Field field, const QString &text) { texts[rowOf(field)] = text; };
    set(Field::SignName, profile.signName());
    set(Field::TaxpayerName, profile.taxpayerName());
    set(Field::Slogan, profile.slogan());
    set(Field::IbanPaymentWarning, profile.ibanPaymentWarning().isEmpty()
                                       ? StoreInfo::defaultPaymentWarning()
                                       : profile.ibanPaymentWarning());
    set(Field::Iban, StoreProfile::normalizeIban(profile.iban()));
    set(Field::Address, profile.address());
    set(Field::MapsUrl, profile.mapsUrl());
    set(Field::Phone, profile.phoneDisplay());
    set(Field::Whatsapp, profile.whatsapp());
    set(Field::VitrinInstagramCaption, profile.vitrinInstagramCaption().isEmpty()
                                           ? StoreInfo::defaultInstagramCaption()
                                           : profile.vitrinInstagramCaption());
    set(Field::InstagramUrl, profile.instagramUrl());
    set(Field::InstagramHandle, profile.instagramHandle());
    set(Field::WebsiteUrl, profile.websiteUrl());
    return texts;
}

// A field is required exactly when its layout has a requiredMessage, which holds for the sign
// name, the address and the phone. Text of blanks only, such as three spaces, counts as missing.
// Phone numbers, links and IBANs are not checked for their form.
AdminStoreProfileCardModel::Texts AdminStoreProfileCardModel::validate(const Texts &texts)
{
    Texts errors;
    for (const FieldLayout &layout : fieldLayouts()) {
        if (!layout.requiredMessage.isEmpty() && texts.at(rowOf(layout.field)).trimmed().isEmpty())
            errors[rowOf(layout.field)] = layout.requiredMessage;
    }
    return errors;
}

StoreProfile AdminStoreProfileCardModel::profileFrom(const Texts &texts)
{
    const auto trimmed = [&texts](Field field) { return texts.at(rowOf(field)).trimmed(); };
    StoreProfile::Fields fields;
    fields.signName = trimmed(Field::SignName);
    fields.taxpayerName = trimmed(Field::TaxpayerName);
    fields.iban = StoreProfile::normalizeIban(texts.at(rowOf(Field::Iban)));
    fields.address = trimmed(Field::Address);
    fields.mapsUrl = trimmed(Field::MapsUrl);
    fields.phoneDisplay = trimmed(Field::Phone);
    fields.whatsapp = trimmed(Field::Whatsapp);
    fields.instagramUrl = trimmed(Field::InstagramUrl);
    fields.instagramHandle = trimmed(Field::InstagramHandle);
    fields.websiteUrl = trimmed(Field::WebsiteUrl);
    fields.slogan = trimmed(Field::Slogan);
    fields.ibanPaymentWarning = trimmed(Field::IbanPaymentWarning);
    fields.vitrinInstagramCaption = trimmed(Field::VitrinInstagramCaption);
    return StoreProfile(fields);
}

// Only removes characters, which cursorAfterInput() relies on. The IBAN text "TR12 34" becomes
// "TR1234" but keeps its line breaks; a one-line field joins "a" and "b" on two pasted lines into
// "ab", without a space; a field with more lines passes unchanged.
QString AdminStoreProfileCardModel::filterInput(Field field, const QString &text)
{
    QString filtered = text;
    if (field == Field::Iban)
        filtered.removeIf(isIbanSpace);
    else if (fieldLayouts().at(rowOf(field)).maxLines == 1)
        filtered.removeIf(isLineBreak);
    return filtered;
}

// Blanks alone count as empty: two spaces give the default warning, the same one that textsFor()
// fills in for an empty profile value.
QString AdminStoreProfileCardModel::previewFor(const QString &warningText)
{
    const QString trimmed = warningText.trimmed();
    return trimmed.isEmpty() ? StoreInfo::defaultPaymentWarning() : trimmed;
}

AdminStoreProfileCardModel::AdminStoreProfileCardModel(QObject *parent) : QAbstractListModel(parent)
{
}

int AdminStoreProfileCardModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : fieldCount;
}

QVariant AdminStoreProfileCardModel::data(const QModelIndex &modelIndex, int role) const
{
    if (!modelIndex.isValid() || modelIndex.row() >= fieldCount)
        return {};
    const int row = modelIndex.row();
    const FieldLayout &layout = fieldLayouts().at(row);
    switch (role) {
    case FieldRole:
        return row;
    case LabelRole:
        return layout.label;
    case HintRole:
        return layout.hint;
    case MinLinesRole:
        return layout.minLines;
    case MaxLinesRole:
        return layout.maxLines;
    case InputHintsRole:
        return int(layout.inputHints);
    case TextRole:
        return m_texts.at(row);
    case ErrorRole:
        return m_errors.at(row);
    case PreviewBelowRole:
        return layout.field == Field::IbanPaymentWarning;
    default:
        return {};
    }
}

QHash<int, QByteArray> AdminStoreProfileCardModel::roleNames() const
{
    return {
        {FieldRole, "field"},       {LabelRole, "label"},       {HintRole, "hint"},
        {MinLinesRole, "minLines"}, {MaxLinesRole, "maxLines"}, {InputHintsRole, "inputHints"},
        {TextRole, "text"},         {ErrorRole, "error"},       {PreviewBelowRole, "previewBelow"},
    };
}

void AdminStoreProfileCardModel::setParts(ScreenParts *parts)
{
    if (parts == m_parts)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_parts = parts;
    m_source = parts ? parts->profile() : nullptr;
    if (m_source)
        connect(m_source, &AsyncValueBase::changed, this, &AdminStoreProfileCardModel::follow);
    emit partsChanged();
    follow();
}

// An error outranks the other states; no source, a running load or a missing value all count as
// Loading. Neither state clears m_texts, so typed text survives a reload or an error.
void AdminStoreProfileCardModel::follow()
{
    AsyncValueBase::Status next = AsyncValueBase::Status::Loading;
    QString errorText;
    if (m_source && m_source->hasError()) {
        next = AsyncValueBase::Status::Error;
        errorText = m_source->errorMessage();
    } else if (m_source && !m_source->isLoading() && m_source->value()) {
        next = AsyncValueBase::Status::Data;
        // Filled before statusChanged is emitted, so a view that reacts to Data finds the texts in
        // place.
        applyProfile(*m_source->value());
    }
    if (next == m_status && errorText == m_errorText)
        return;
    m_status = next;
    m_errorText = std::move(errorText);
    emit statusChanged();
}

void AdminStoreProfileCardModel::applyProfile(const StoreProfile &profile)
{
    if (m_applied)
        return;
    m_texts = textsFor(profile);
    m_applied = true;
    emit dataChanged(index(0), index(fieldCount - 1), {TextRole});
    emit previewChanged();
}

QString AdminStoreProfileCardModel::paymentWarningPreview() const
{
    return previewFor(text(Field::IbanPaymentWarning));
}

void AdminStoreProfileCardModel::setText(Field field, const QString &text)
{
    const int row = rowOf(field);
    const QString next = filterInput(field, text);
    // Compared after filtering, so a space typed into the IBAN changes nothing and emits nothing.
    if (next == m_texts.at(row))
        return;
    m_texts[row] = next;
    emit dataChanged(index(row), index(row), {TextRole});
    if (field == Field::IbanPaymentWarning)
        emit previewChanged();
}

void AdminStoreProfileCardModel::setFieldText(int row, const QString &text)
{
    // Rows outside 0 to 12 name no field, so they must be stopped before the cast.
    if (row >= 0 && row < fieldCount)
        setText(static_cast<Field>(row), text);
}

// Filters the text left of the cursor and counts what remains. For the IBAN "TR12 34" with the
// cursor at 5, behind the space, the left part "TR12 " shrinks to "TR12" and the result is 4. Left
// at 5, the cursor would stand one character too far right, after the 3.
int AdminStoreProfileCardModel::cursorAfterInput(int row, const QString &typed, int cursor) const
{
    if (row < 0 || row >= fieldCount)
        return cursor;
    // left() returns the whole string for a negative count, so a cursor of -1 would otherwise end
    // up behind the last character.
    const int bounded = std::clamp(cursor, 0, int(typed.size()));
    return int(filterInput(static_cast<Field>(row), typed.left(bounded)).size());
}

void AdminStoreProfileCardModel::setErrors(const Texts &errors)
{
    for (int row = 0; row < fieldCount; ++row) {
        // Empty entries are copied too, so a field that now passes loses its old message.
        if (m_errors.at(row) == errors.at(row))
            continue;
        m_errors[row] = errors.at(row);
        emit dataChanged(index(row), index(row), {ErrorRole});
    }
}

void AdminStoreProfileCardModel::setSaving(bool saving)
{
    if (saving == m_saving)
        return;
    m_saving = saving;
    emit savingChanged();
}

void AdminStoreProfileCardModel::save()
{
    // The task is dropped: QCoro starts the coroutine at once, and it runs on without its task.
    saveAsync();
}

QCoro::Task<> AdminStoreProfileCardModel::saveAsync()
{
    if (m_saving || !m_source || m_status != AsyncValueBase::Status::Data)
        co_return;
    const Texts errors = validate(m_texts);
    setErrors(errors);
    if (std::any_of(errors.begin(), errors.end(), [](const QString &e) { return !e.isEmpty(); }))
        co_return;

    setSaving(true);
    const QPointer<AdminStoreProfileCardModel> self(this);
    StoreProfileState *source = m_source;
    std::optional<QString> failure;
    try {
        // The profile is built before the coroutine suspends, so text typed during the save is not
        // part of it.
        co_await source->save(profileFrom(m_texts));
    } catch (...) {
        failure = failureMessage(std::current_exception());
    }
    if (!self)
        co_return;
    if (failure) {
        // The fields keep what the admin typed, so that a second press sends it again.
        emit notice(QStringLiteral("Kayıt hatası: ") + *failure, snackMs);
        setSaving(false);
        co_return;
    }
    emit notice(QStringLiteral("Mağaza bilgileri sunucuya kaydedildi"), snackMs);
    // The form shows what was saved, as the profile holds it (the IBAN normalised, an emptied
    // warning or caption as its default text).
    m_applied = false;
    setSaving(false);
    // With m_applied cleared, this fills the form from the source again and replaces text typed
    // during the save. If the source has no value yet, the flag stays clear and a later change
    // fills the form.
    follow();
}
