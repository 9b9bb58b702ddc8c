// The connection banner and the freshness line: which card (if any) and which line each
// combination of snapshot freshness and failure gives.

#include "boards/home/LastUpdateState.h"
#include "model/Instant.h"
#include "state/ConnectionBannerState.h"

#include <QSignalSpy>
#include <QTest>

// Each row feeds one Freshness to both the banner and the line, so the two are checked against the
// same input and can differ only where the table says so.
class TestHomeBanners : public QObject
{
    Q_OBJECT
private slots:
    // The first four columns are the input, the last four the expected result. Rows without a
    // message still name an icon and an urgency, because the banner reports both while hidden.
    void bannerAndLine_data()
    {
        QTest::addColumn<bool>("isStale");
        QTest::addColumn<bool>("failure");
        QTest::addColumn<QVariant>("age");
        QTest::addColumn<QVariant>("count");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("urgent");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("suffix");

        // An invalid QVariant stands for an absent number, and the null string for no message or
        // no suffix.
        const QVariant none;
        const QString gone;
        // Failure and an age of 500 would each give a message of their own, but a count of 0
        // decides the banner. The line still goes by the age.
        QTest::newRow("empty feed wins over everything")
            << true << true << QVariant(500) << QVariant(0)
            << "ACİL: Fiyat servisi veri göndermiyor — API boş yanıt" << true << "error_outline"
            << " • ⚠ 500s gecikme";
        QTest::newRow("absent count is never empty")
            << false << false << none << none << gone << false << "wifi_off" << gone;
        QTest::newRow("failure") << true << true << none << QVariant(37)
                                 << "Bağlantı hatası — son bilinen fiyatlar gösteriliyor" << true
                                 << "error_outline"
                                 << " • gecikmeli";
        // With the next row this pins the limit: 61 s is urgent and names the seconds, 60 s is
        // merely late.
        QTest::newRow("very late at 61")
            << true << false << QVariant(61) << QVariant(37)
            << "ACİL: Fiyatlar 61s'dir güncellenmiyor — cron/API kontrol edin" << true
            << "error_outline"
            << " • ⚠ 61s gecikme";
        QTest::newRow("late at 60")
            << true << false << QVariant(60) << QVariant(37)
            << "Fiyat servisi gecikmeli — son bilinen fiyatlar gösteriliyor" << false << "wifi_off"
            << " • gecikmeli";
        QTest::newRow("stale at 14 is fine")
            << true << false << QVariant(14) << QVariant(37) << gone << false << "wifi_off" << gone;
        QTest::newRow("stale without age is late")
            << true << false << none << QVariant(37)
            << "Fiyat servisi gecikmeli — son bilinen fiyatlar gösteriliyor" << false << "wifi_off"
            << " • gecikmeli";
        // The age counts only when the snapshot is stale, so even 900 s gives nothing here.
        QTest::newRow("fresh whatever the age") << false << false << QVariant(900) << QVariant(37)
                                                << gone << false << "wifi_off" << gone;
    }
    void bannerAndLine()
    {
        QFETCH(bool, isStale);
        QFETCH(bool, failure);
        QFETCH(QVariant, age);
        QFETCH(QVariant, count);
        QFETCH(QString, message);
        QFETCH(bool, urgent);
        QFETCH(QString, icon);
        QFETCH(QString, suffix);

        // Validity is tested first because toLongLong() turns an invalid QVariant into 0, and a
        // count of 0 means an empty feed.
        auto optional = [](const QVariant &v) {
            return v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
        };
        const Freshness freshness{isStale, failure, optional(age), optional(count)};
        ConnectionBannerState banner;
        QSignalSpy bannerChanged(&banner, &ConnectionBannerState::changed);
        banner.setFreshness(freshness);
        // Setting what the banner already holds must not signal, so a row equal to a default
        // Freshness expects none.
        QCOMPARE(bannerChanged.size(), freshness == Freshness() ? 0 : 1);
        QCOMPARE(banner.message(), message);
        QCOMPARE(banner.isVisible(), !message.isEmpty());
        QCOMPARE(banner.isUrgent(), urgent);
        QCOMPARE(banner.icon(), icon);

        LastUpdateState line;
        // The time passed is 0 and just the end of the text is compared, so the date part does not
        // matter here.
        line.set(0, QStringLiteral("API Kaynağı 1"), freshness);
        QVERIFY2(line.text().endsWith(QStringLiteral("API Kaynağı 1") + suffix),
                 qPrintable(line.text()));
        // Late and having a suffix go together: the line never warns without saying so in its
        // text.
        QCOMPARE(line.isLate(), !suffix.isEmpty());
        QCOMPARE(line.icon(),
                 line.isLate() ? QStringLiteral("warning_amber") : QStringLiteral("schedule"));
    }

    // 21:30 UTC plus three hours crosses midnight, so the date has to change along with the hour.
    void lineTextIsIstanbulTime()
    {
        // 2026-01-05T21:30:00Z is 00:30 on the 6th in Istanbul.
        const qint64 ms = 1767648600000;
        // An age of 30 with both flags false adds no suffix, so the whole text can be compared.
        QCOMPARE(LastUpdateState::textFor(ms, QStringLiteral("API Kaynağı 1"),
                                          Freshness{false, false, 30, std::nullopt}),
                 QStringLiteral("Son güncelleme: 06.01.2026 00:30:00 • API Kaynağı 1"));
    }
};

QTEST_GUILESS_MAIN(TestHomeBanners)
#include "tst_home_banners.moc"
