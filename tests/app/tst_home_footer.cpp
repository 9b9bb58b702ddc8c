// The contact bar (which tiles a profile allows and what they do), the IBAN sheet, copying,
// the link helpers, and the brand header's texts.

#include "boards/home/StoreContactFooterModel.h"
#include "controls/BrandHeaderModel.h"
#include "model/StoreProfile.h"
#include "platform/Clipboard.h"
#include "platform/LaunchUtils.h"
#include "platform/UrlHandler.h"
#include "state/context/PlatformServices.h"
#include "state/context/ScreenParts.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace
{
// Records the links it is asked to open; opens what DesktopUrlHandler would accept.
class RecordingUrlHandler : public UrlHandler
{
public:
    bool canOpen(const QUrl &url) const override
    {
        return url.isValid() && !url.isRelative() &&
               (!url.path().isEmpty() || !url.host().isEmpty());
    }
    // Nothing is launched: the link is kept in its fully encoded form and success is reported, so
    // tests can compare plain strings.
    bool open(const QUrl &url) override
    {
        opened << url.toString(QUrl::FullyEncoded);
        return true;
    }
    QStringList opened;
};

// Starts from the default profile, so a test names just the fields it changes. The parameter is a
// plain function pointer, so the lambdas passed in cannot capture anything.
StoreProfile profileWith(void (*edit)(StoreProfile::Fields &))
{
    StoreProfile::Fields fields = StoreProfile::defaults().fields();
    edit(fields);
    return StoreProfile(fields);
}

// Keeps the order of the tiles, so comparing the result checks their sequence as well as their
// presence.
QStringList keys(const QList<StoreContactFooterModel::Tile> &tiles)
{
    QStringList out;
    for (const auto &tile : tiles)
        out << tile.key;
    return out;
}
} // namespace

// The tests share a recording link handler behind PlatformServices and ScreenParts, so what a tile
// does shows up as a list of links, or as a signal when it opens a sheet.
class TestHomeFooter : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and every data row, so each starts with an
    // empty list of opened links.
    void init()
    {
        auto links = std::make_unique<RecordingUrlHandler>();
        // The raw pointer is taken before the handler is moved away, as it cannot be read from
        // `links` afterwards.
        m_links = links.get();
        PlatformServices::Parts parts;
        parts.urls = std::move(links);
        m_platform = std::make_unique<PlatformServices>(std::move(parts));
        // ScreenParts gets a bare pointer to the platform, which m_platform keeps alive.
        m_parts = std::make_unique<ScreenParts>(ScreenParts::Set{.platform = m_platform.get()});
    }

    void tiles_data()
    {
        QTest::addColumn<StoreProfile>("profile");
        QTest::addColumn<QStringList>("expected");
        const QStringList all{"address", "phone", "whatsapp", "instagram", "web", "iban"};
        QTest::newRow("defaults") << StoreProfile::defaults() << all;
        QTest::newRow("blank address")
            << profileWith([](auto &f) { f.address = "   "; })
            << QStringList{"phone", "whatsapp", "instagram", "web", "iban"};
        // The two numbers follow different rules: a phone text without digits still has its tile,
        // an empty WhatsApp number loses it.
        QTest::newRow("no digits anywhere") << profileWith([](auto &f) {
            f.phoneDisplay = "yok";
            f.whatsapp = "";
        }) << QStringList{"address", "phone", "instagram", "web", "iban"};
        // The handle alone is not enough, the tile depends on the link.
        QTest::newRow("handle without link") << profileWith([](auto &f) {
            f.instagramUrl = "";
            f.instagramHandle = "@x";
        }) << QStringList{"address", "phone", "whatsapp", "web", "iban"};
        QTest::newRow("blank site takes the default site")
            << profileWith([](auto &f) { f.websiteUrl = " "; }) << all;
        // Web stays because an empty site falls back to the default one, and the IBAN was not
        // touched.
        QTest::newRow("everything empty but the IBAN") << profileWith([](auto &f) {
            f.address = "";
            f.phoneDisplay = "";
            f.whatsapp = "";
            f.instagramUrl = "";
        }) << QStringList{"web", "iban"};
    }
    void tiles()
    {
        QFETCH(StoreProfile, profile);
        QFETCH(QStringList, expected);
        QCOMPARE(keys(StoreContactFooterModel::tilesFor(profile)), expected);
    }

    // A single space is not an empty phone text, so the tile appears with that space as its
    // tooltip, yet activating it must not reach the link handler.
    void phoneOfOneSpaceShowsTheTileButOpensNothing()
    {
        StoreContactFooterModel footer;
        footer.setParts(m_parts.get());
        footer.setProfile(profileWith([](auto &f) { f.phoneDisplay = " "; }));
        const auto tiles = StoreContactFooterModel::tilesFor(footer.profile());
        // Index 1, because the default address puts its tile first.
        QCOMPARE(tiles.at(1).key, QStringLiteral("phone"));
        QCOMPARE(tiles.at(1).tooltip, QStringLiteral(" "));
        footer.activate("phone");
        QVERIFY(m_links->opened.isEmpty());
    }

    void tileActionsOpenTheProfileLinks()
    {
        StoreContactFooterModel footer;
        footer.setParts(m_parts.get());
        footer.setProfile(profileWith([](auto &f) {
            f.phoneDisplay = "0512 345 67 89";
            f.instagramUrl = "https://instagram.example/dukkan/";
            f.websiteUrl = "dukkan.example/";
        }));
        QSignalSpy address(&footer, &StoreContactFooterModel::addressSheetRequested);
        QSignalSpy iban(&footer, &StoreContactFooterModel::ibanSheetRequested);
        for (const char *key : {"phone", "instagram", "web", "address", "iban"})
            footer.activate(key);
        // Five tiles were activated but three links are expected: address and IBAN ask for a sheet
        // through their signals and open nothing.
        QCOMPARE(m_links->opened,
                 (QStringList{"tel:+905123456789", "https://instagram.example/dukkan/",
                              "https://dukkan.example/"}));
        QCOMPARE(address.size(), 1);
        QCOMPARE(iban.size(), 1);
        footer.openDirections();
        QCOMPARE(m_links->opened.last(), footer.profile().directionsUrl());
    }

    void linkHelpersRefuseWhatCannotBeOpened()
    {
        // The helpers are coroutines. waitFor() runs the event loop until one finishes and hands
        // back its bool.
        QVERIFY(!QCoro::waitFor(LaunchUtils::openPhone(*m_links, QString())));
        QVERIFY(
            !QCoro::waitFor(LaunchUtils::openExternalUrl(*m_links, QStringLiteral("http://a b"))));
        QVERIFY(QCoro::waitFor(
            LaunchUtils::openExternalUrl(*m_links, QStringLiteral("https://x.example/"))));
        // The list holds the accepted link alone, so the two refused calls never got as far as
        // open().
        QCOMPARE(m_links->opened, QStringList{"https://x.example/"});
    }

    void ibanSheetEntries_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("values");
        // Each line of the field becomes an entry, upper-cased and without spaces: "tr12 3456"
        // gives "TR123456". The labels are numbered when there is more than one line, and the
        // taxpayer name closes the list.
        QTest::newRow("two lines")
            << "tr12 3456\ntr98 7654" << QStringList{"IBAN 1", "IBAN 2", "Mükellef adı"}
            << QStringList{"TR123456", "TR987654", "TAVİK RIVO"};
        QTest::newRow("one line") << "TR1" << QStringList{"IBAN", "Mükellef adı"}
                                  << QStringList{"TR1", "TAVİK RIVO"};
        // A field of spaces counts as blank and shows the default profile's IBAN instead.
        QTest::newRow("blank shows the placeholder")
            << "  " << QStringList{"IBAN", "Mükellef adı"}
            << QStringList{StoreProfile::defaults().iban(), "TAVİK RIVO"};
    }
    void ibanSheetEntries()
    {
        QFETCH(QString, iban);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, values);
        StoreProfile::Fields fields = StoreProfile::defaults().fields();
        fields.iban = iban;
        const auto entries = StoreContactFooterModel::ibanEntriesFor(StoreProfile(fields));
        QStringList gotLabels, gotValues;
        for (const auto &entry : entries) {
            gotLabels << entry.label;
            gotValues << entry.value;
        }
        QCOMPARE(gotLabels, labels);
        QCOMPARE(gotValues, values);
        // The copy label has no number even when the entry is labelled "IBAN 1", so the
        // announcement reads the same for each account.
        QCOMPARE(entries.first().copyLabel, QStringLiteral("IBAN"));
    }

    void copyPutsTheTextOnTheClipboardAndAnnouncesIt()
    {
        StoreContactFooterModel footer;
        footer.setParts(m_parts.get());
        QSignalSpy copied(&footer, &StoreContactFooterModel::copied);

        // Empty text is refused without a signal, so nothing is announced.
        footer.copyText("IBAN", "");
        QCOMPARE(copied.size(), 0);

        footer.copyText("IBAN", "TR987654");
        QCOMPARE(Clipboard::text(), QStringLiteral("TR987654"));
        QCOMPARE(copied.size(), 1);
        QCOMPARE(copied.first().at(0).toString(), QStringLiteral("IBAN kopyalandı"));
        QCOMPARE(copied.first().at(1).toInt(), 2000);
    }

    void brandHeader()
    {
        BrandHeaderModel header;
        // Set by name through the property system, as QML does. The spaces around the name are
        // trimmed for display.
        header.setProperty("name", QStringLiteral("  KUYUMCU  "));
        QCOMPARE(header.displayName(), QStringLiteral("KUYUMCU"));
        QVERIFY(!header.sloganVisible()); // not asked for

        header.setProperty("showSlogan", true);
        QVERIFY(header.sloganVisible()); // no slogan given: the store's own
        QCOMPARE(header.sloganText(), QStringLiteral("TOPTAN FİYATINA PERAKENDE SATIŞ"));

        // Setting an empty slogan differs from never setting one: the first hides the line, the
        // second falls back to the store's own slogan.
        header.setProperty("slogan", QString());
        QVERIFY(!header.sloganVisible());
        header.setProperty("slogan", QStringLiteral("Her gün"));
        QCOMPARE(header.sloganText(), QStringLiteral("Her gün"));
        QVERIFY(!header.townLine().isEmpty());
    }

private:
    // Not owned: the handler belongs to the current m_platform and is replaced with it in the next
    // init().
    RecordingUrlHandler *m_links = nullptr;
    std::unique_ptr<PlatformServices> m_platform;
    std::unique_ptr<ScreenParts> m_parts;
};

// The clipboard needs a GUI application, which the guiless main would not create.
QTEST_MAIN(TestHomeFooter)
#include "tst_home_footer.moc"
