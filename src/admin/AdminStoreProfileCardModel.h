#pragma once

#include "model/StoreProfile.h"
#include "state/AsyncValueBase.h"
#include "state/StoreProfileState.h"
#include "state/context/ScreenParts.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>

class StoreProfileState;

// The store profile form of the admin settings page: one row per profile field with its label,
// hint, line counts, keyboard hints, the text as typed and the message of the last check. It
// follows the store profile state: the fields are filled from the profile once, when it is first
// there, and again after each successful save, so that later changes of the state never
// overwrite what the admin is typing. A refused save leaves every field as typed (the profile
// state is back at what the server holds). The IBAN field drops spaces and tabs as they are
// typed, one-line fields drop line breaks.
// Checks run only on save; a save sends the trimmed texts (the IBAN normalised) through the
// profile state and reports the outcome as a notice.
class AdminStoreProfileCardModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // Reads the store profile it edits and saves.
    Q_PROPERTY(ScreenParts *parts READ parts WRITE setParts NOTIFY partsChanged REQUIRED)
    Q_PROPERTY(AsyncValueBase::Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    // The payment warning as customers will see it: the field trimmed, or the default warning.
    Q_PROPERTY(QString paymentWarningPreview READ paymentWarningPreview NOTIFY previewChanged)
public:
    // The fields in the order of the form.
    enum class Field {
        SignName,
        TaxpayerName,
        Slogan,
        IbanPaymentWarning,
        Iban,
        Address,
        MapsUrl,
        Phone,
        Whatsapp,
        VitrinInstagramCaption,
        InstagramUrl,
        InstagramHandle,
        WebsiteUrl,
    };
    Q_ENUM(Field)
    static constexpr int fieldCount = 13;

    enum Role {
        FieldRole = Qt::UserRole + 1,
        LabelRole,
        HintRole,
        MinLinesRole,
        MaxLinesRole,
        InputHintsRole,
        TextRole,
        ErrorRole,
        // The payment-warning preview stands under this row.
        PreviewBelowRole,
    };

    struct FieldLayout {
        Field field;
        QString label;
        QString hint;
        int minLines = 1;
        int maxLines = 1;
        Qt::InputMethodHints inputHints = Qt::ImhNone;
        // The message of the check on save when the field is blank; none when empty.
        QString requiredMessage;
    };
    static const std::array<FieldLayout, fieldCount> &fieldLayouts();

    using Texts = std::array<QString, fieldCount>;
    // The texts the fields show for `profile`: the IBAN normalised, an empty warning or
    // showcase caption as its default text.
    static Texts textsFor(const StoreProfile &profile);
    // The messages of the checks on save, one per field ("" where the check passed).
    static Texts validate(const Texts &texts);
    // The profile a save sends: every text trimmed, the IBAN normalised; no defaults filled in.
    static StoreProfile profileFrom(const Texts &texts);
    // A field's text after typing or pasting: the IBAN loses spaces and tabs, a one-line field
    // its line breaks; other texts stay as typed.
    static QString filterInput(Field field, const QString &text);
    static QString previewFor(const QString &warningText);

    static constexpr int snackMs = 4000;

    explicit AdminStoreProfileCardModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    ScreenParts *parts() const { return m_parts; }
    void setParts(ScreenParts *parts);

    AsyncValueBase::Status status() const { return m_status; }
    QString errorText() const { return m_errorText; }
    bool saving() const { return m_saving; }
    QString paymentWarningPreview() const;

    QString text(Field field) const { return m_texts.at(rowOf(field)); }
    QString error(Field field) const { return m_errors.at(rowOf(field)); }
    void setText(Field field, const QString &text);
    // A field's new text as the view reports it (row in form order).
    Q_INVOKABLE void setFieldText(int row, const QString &text);
    // Where the cursor belongs after the row's filter ran on `typed` with the cursor at `cursor`.
    Q_INVOKABLE int cursorAfterInput(int row, const QString &typed, int cursor) const;

    // The button's action; does nothing while a save runs.
    Q_INVOKABLE void save();
    // The same, completing when the save has ended (or a check failed).
    QCoro::Task<> saveAsync();

signals:
    void partsChanged();
    void statusChanged();
    void savingChanged();
    void previewChanged();
    // A snack bar to show for `durationMs`.
    void notice(const QString &text, int durationMs);

private:
    static int rowOf(Field field) { return static_cast<int>(field); }
    void follow();
    void applyProfile(const StoreProfile &profile);
    void setErrors(const Texts &errors);
    void setSaving(bool saving);

    QPointer<ScreenParts> m_parts;
    QPointer<StoreProfileState> m_source;
    AsyncValueBase::Status m_status = AsyncValueBase::Status::Loading;
    QString m_errorText;
    Texts m_texts;
    Texts m_errors;
    bool m_applied = false;
    bool m_saving = false;
};
