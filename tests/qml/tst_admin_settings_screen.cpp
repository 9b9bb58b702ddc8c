// The admin settings page drawn against a scripted store server: what a phone and a desktop
// window show (the TV switch only where the showcase fits), typing into the IBAN field, a check
// message under its field, the eye buttons, a save's notice, and back to the products page.
// With RIVO_SCREENSHOT_DIR set, the frames are saved there for review.

#include "ScreenTest.h"

#include "controls/theme/AppTheme.h"
#include "presentation/AppQmlModules.h"
#include "state/context/AppContext.h"

#include <QAccessible>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <optional>

using namespace std::chrono_literals;

namespace
{
const QString kSettingsPath = QStringLiteral("/settings.php");
const QByteArray kServerSettings =
    R"({"success":true,"data":{"store_profile":{"tabela_adi":"TAVİK RIVO",)"
    R"("mukellef_adi":"TAVİK RIVO KUYUMCULUK LTD. ŞTİ.","iban":"TR330006100519786457841326",)"
    R"("iban_payment_warning":"","whatsapp":""},"app_settings":{"tv_mode_enabled":false}}})";
} // namespace

class TstAdminSettingsScreen : public ScreenTest
{
    Q_OBJECT

    bool showScreen(QSize size)
    {
        m_view = showScreenView(QStringLiteral("Admin/AdminSettingsScreen.qml"), size);
        return m_view != nullptr;
    }

    QQuickItem *item(const QString &name) const { return findItem(m_view->rootObject(), name); }
    QQuickItem *editor(int field) const
    {
        return findItem(item(QStringLiteral("profileField_%1").arg(field)),
                        QStringLiteral("fieldEditor"));
    }
    QObject *profileForm() const
    {
        return item(QStringLiteral("storeProfileCard"))->property("form").value<QObject *>();
    }

    // Scrolls to `target` until it is on screen and has stayed where it is for 50 ms: the page
    // may still be settling (a card laid out again when its data arrives moves what follows it
    // and the page's end), and is scrolled again while it does. Its centre in the window, or
    // none.
    std::optional<QPointF> settle(QQuickItem *target)
    {
        if (!target)
            return std::nullopt;
        QPointF centre(-1, -1);
        QElapsedTimer still;
        const bool settled = QTest::qWaitFor([&] {
            const bool onScreen = scrollTo(target);
            const QPointF now =
                target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
            if (now != centre || !onScreen) {
                centre = now;
                still.start();
                return false;
            }
            return still.elapsed() >= 50;
        });
        return settled ? std::optional(centre) : std::nullopt;
    }

    // Clicks `target` once the page around it has settled.
    void click(QQuickItem *target)
    {
        const std::optional<QPointF> centre = settle(target);
        QVERIFY(centre);
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centre->toPoint());
    }

    // Scrolls the page so that `target` is on screen (once the page has laid itself out).
    bool ensureVisible(QQuickItem *target)
    {
        return QTest::qWaitFor([&] { return scrollTo(target); });
    }

    // One step of that: scrolls the page to `target`; whether its middle is on screen.
    bool scrollTo(QQuickItem *target)
    {
        QQuickItem *page = item(QStringLiteral("settingsPage"));
        auto *content = page->property("contentItem").value<QQuickItem *>();
        const qreal top = target->mapToItem(content, QPointF(0, 0)).y();
        const qreal maxY = page->property("contentHeight").toReal() - page->height();
        page->setProperty("contentY", qBound(0.0, top - 80, qMax(0.0, maxY)));
        const qreal y = target->mapToScene(QPointF(0, target->height() / 2)).y();
        return y > 0 && y < m_view->height();
    }

    // Types `text` into the focused item, one key at a time.
    void typeText(const QString &text)
    {
        for (const QChar c : text) {
            const auto code = c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, m_view.get(), code, QString(c), Qt::NoModifier);
        }
    }

    void grab(const QString &name)
    {
        QTest::qWait(200);
        grabScreenView(*m_view, name);
    }

    // Saves the whole page, one window height at a time, from the top.
    void grabPages(const QString &prefix)
    {
        QQuickItem *page = item(QStringLiteral("settingsPage"));
        const qreal height = page->height();
        const qreal total = page->property("contentHeight").toReal();
        int part = 0;
        for (qreal y = 0; part == 0 || y < total - 1; y += height * 0.9, ++part) {
            page->setProperty("contentY", qMin(y, qMax(0.0, total - height)));
            grab(QStringLiteral("%1-%2.png").arg(prefix).arg(part));
        }
        page->setProperty("contentY", 0);
    }

private slots:
    void initTestCase() { setUpScreenTests(); }

    void init()
    {
        newServer();
        m_server->script(kSettingsPath, {FakeStoreServer::json(200, kServerSettings)});
        startContext(serverOptions(), QStringLiteral("tok"));
    }

    void cleanup() { closeScreenTest(); }

    // Each row: the window size, and whether the switch (with its information box) or the
    // notice that the device cannot show the showcase appears.
    void layout_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("tvSwitch");

        QTest::newRow("phone") << QSize(390, 844) << false;
        QTest::newRow("desktop window") << QSize(1280, 800) << true;
    }

    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(bool, tvSwitch);
        QVERIFY(showScreen(size));
        QTRY_VERIFY(shown(item(QStringLiteral("profileForm"))));
        QCOMPARE(item(QStringLiteral("pageTitle"))->property("text").toString(),
                 QStringLiteral("Uygulama Ayarları"));
        QCOMPARE(item(QStringLiteral("brandName"))->property("text").toString(),
                 QStringLiteral("TAVİK RIVO"));
        QCOMPARE(shown(item(QStringLiteral("tvModeSwitch"))), tvSwitch);
        QCOMPARE(shown(item(QStringLiteral("tvModeInfo"))), tvSwitch);
        QCOMPARE(shown(item(QStringLiteral("tvModeUnavailable"))), !tvSwitch);
        QVERIFY(shown(item(QStringLiteral("changePasswordCard"))));

        // The fields in the form's order, filled from the profile.
        QQuickItem *first = item(QStringLiteral("profileField_0"));
        QCOMPARE(findItem(first, QStringLiteral("fieldLabel"))->property("text").toString(),
                 QStringLiteral("Tabela adı"));
        QCOMPARE(editor(4)->property("text").toString(),
                 QStringLiteral("TR330006100519786457841326"));
        QCOMPARE(findItem(item(QStringLiteral("paymentWarningPreview")),
                          QStringLiteral("paymentWarningText"))
                     ->property("text")
                     .toString(),
                 QStringLiteral("AÇIKLAMAYA ALTIN ALIM BEDELİ VE TC KİMLİK NUMARANIZI YAZINIZ"));

        const QString name =
            QStringLiteral("admin-settings-%1x%2").arg(size.width()).arg(size.height());
        grab(name + QStringLiteral(".png"));
        grabPages(name + QStringLiteral("-part"));

        // The switch and its glyph show the setting as it changes.
        if (tvSwitch) {
            QQuickItem *toggle = item(QStringLiteral("tvModeSwitch"));
            QVERIFY(!toggle->property("checked").toBool());
            QCOMPARE(item(QStringLiteral("tvModeGlyph"))->property("name").toString(),
                     QStringLiteral("tv_off"));
            m_context->appSettings()->setData(AppSettings(true));
            QVERIFY(toggle->property("checked").toBool());
            QCOMPARE(item(QStringLiteral("tvModeGlyph"))->property("name").toString(),
                     QStringLiteral("tv"));
            QVERIFY(ensureVisible(toggle));
            grab(name + QStringLiteral("-tv-on.png"));
        }
    }

    // Typing a space into the IBAN field leaves it out and the cursor where typing goes on;
    // the warning preview follows the warning field as it is typed.
    void typing()
    {
        QVERIFY(showScreen({390, 844}));
        QTRY_VERIFY(shown(item(QStringLiteral("profileForm"))));
        QQuickItem *iban = editor(4);
        QVERIFY(ensureVisible(iban));
        iban->setProperty("text", QString());
        iban->forceActiveFocus();
        typeText(QStringLiteral("TR12 34"));
        QCOMPARE(iban->property("text").toString(), QStringLiteral("TR1234"));
        QCOMPARE(iban->property("cursorPosition").toInt(), 6);
        QTest::keyClick(m_view.get(), Qt::Key_Return);
        typeText(QStringLiteral("TR98 76"));
        QCOMPARE(iban->property("text").toString(), QStringLiteral("TR1234\nTR9876"));

        QQuickItem *warning = editor(3);
        QVERIFY(ensureVisible(warning));
        warning->forceActiveFocus();
        warning->setProperty("cursorPosition", 0);
        QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
        typeText(QStringLiteral(" Açıklamaya ad soyad "));
        QTRY_COMPARE(findItem(item(QStringLiteral("paymentWarningPreview")),
                              QStringLiteral("paymentWarningText"))
                         ->property("text")
                         .toString(),
                     QStringLiteral("Açıklamaya ad soyad"));

        // Return in a one-line field adds no line.
        QQuickItem *name = editor(0);
        QVERIFY(ensureVisible(name));
        name->forceActiveFocus();
        QTest::keyClick(m_view.get(), Qt::Key_Return);
        QCOMPARE(name->property("text").toString(), QStringLiteral("TAVİK RIVO"));
    }

    // Saving with the sign name cleared shows the message under it and sends nothing; a good
    // save shows its notice.
    void saveFromTheForm()
    {
        QVERIFY(showScreen({390, 844}));
        QTRY_VERIFY(shown(item(QStringLiteral("profileForm"))));
        QQuickItem *name = editor(0);
        name->setProperty("text", QString());
        click(item(QStringLiteral("saveProfileButton")));
        QQuickItem *error =
            findItem(item(QStringLiteral("profileField_0")), QStringLiteral("fieldError"));
        QTRY_VERIFY(shown(error));
        QCOMPARE(error->property("text").toString(), QStringLiteral("Tabela adı gerekli"));
        QVERIFY(ensureVisible(item(QStringLiteral("profileField_0"))));
        grab(QStringLiteral("admin-settings-check-390x844.png"));

        name->setProperty("text", QStringLiteral("YENİ TABELA"));
        click(item(QStringLiteral("saveProfileButton")));
        QObject *snack = m_view->rootObject()->findChild<QObject *>(QStringLiteral("snackBar"));
        QTRY_VERIFY(snack->property("visible").toBool());
        QCOMPARE(snack->property("text").toString(),
                 QStringLiteral("Mağaza bilgileri sunucuya kaydedildi"));
        QVERIFY(!shown(error));
        QTRY_COMPARE(item(QStringLiteral("brandName"))->property("text").toString(),
                     QStringLiteral("YENİ TABELA"));
        grab(QStringLiteral("admin-settings-saved-390x844.png"));
    }

    // The eye buttons flip each password field on its own.
    void eyeButtons()
    {
        QVERIFY(showScreen({390, 844}));
        QTRY_VERIFY(shown(item(QStringLiteral("profileForm"))));
        QQuickItem *field = item(QStringLiteral("newPasswordField"));
        QQuickItem *input = findItem(field, QStringLiteral("input"));
        QQuickItem *other =
            findItem(item(QStringLiteral("currentPasswordField")), QStringLiteral("input"));
        const int password = 2; // TextInput.Password
        QCOMPARE(input->property("echoMode").toInt(), password);
        click(findItem(field, QStringLiteral("eyeButton")));
        QTRY_COMPARE(input->property("echoMode").toInt(), 0);
        QCOMPARE(other->property("echoMode").toInt(), password);
        click(item(QStringLiteral("changePasswordButton")));
        QTRY_VERIFY(shown(
            findItem(item(QStringLiteral("confirmPasswordField")), QStringLiteral("fieldError"))));
        grab(QStringLiteral("admin-settings-password-390x844.png"));
    }

    // The app bar lets the page show through and centres its gold title in the brand font.
    void appBar()
    {
        QVERIFY(showScreen({390, 844}));
        QTRY_VERIFY(shown(item(QStringLiteral("profileForm"))));
        QQuickItem *title = item(QStringLiteral("pageTitle"));
        QCOMPARE(title->mapToScene(QPointF(title->width() / 2, 0)).x(), 390.0 / 2);
        QVERIFY(!title->property("truncated").toBool());
        const QFont font = title->property("font").value<QFont>();
        QCOMPARE(font.family(), AppTheme::brandFamily());
        QCOMPARE(font.pixelSize(), 20);
        QCOMPARE(title->property("color").value<QColor>(), QColor::fromRgba(AppTheme::goldRgb));
        QTest::qWait(200);
        const QImage frame = m_view->grabWindow();
        QQuickItem *bar = item(QStringLiteral("pageTitleBar"));
        const QPoint corner = bar->mapToScene(QPointF(bar->width() - 8, 8)).toPoint();
        QCOMPARE(frame.pixelColor(corner), QColor::fromRgba(AppTheme::pageRgb));
    }

    // A text field's label rests in the empty box and floats onto the outline, smaller, when the
    // field takes focus, and stays there while the field holds text; the focused outline is gold
    // and 1.5 wide. Both kinds: the one-line field and the form's field of several lines.
    void textFieldOutlineAndFloatingLabel_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("input");
        QTest::newRow("password field")
            << QStringLiteral("newPasswordField") << QStringLiteral("input");
        QTest::newRow("form field")
            << QStringLiteral("profileField_5") << QStringLiteral("fieldEditor");
    }
    void textFieldOutlineAndFloatingLabel()
    {
        QFETCH(QString, field);
        QFETCH(QString, input);
        QVERIFY(showScreen({390, 844}));
        QTRY_VERIFY(shown(item(QStringLiteral("profileForm"))));
        QQuickItem *box = item(field);
        QQuickItem *editor = findItem(box, input);
        QQuickItem *label = findItem(box, QStringLiteral("fieldLabel"));
        QQuickItem *outline = findItem(box, QStringLiteral("fieldOutline"));
        QVERIFY(editor && label && outline);
        QVERIFY(ensureVisible(editor));
        editor->setProperty("text", QString());
        const auto labelTop = [&] { return label->mapToItem(outline, QPointF(0, 0)).y(); };
        const auto labelHeight = [&] { return label->height() * label->scale(); };

        QCOMPARE(outline->property("radius").toReal(), 14.0);
        QTRY_VERIFY(labelTop() > 0); // resting inside the box
        QTRY_COMPARE(label->scale(), 1.0);
        QCOMPARE(outline->property("border").value<QObject *>()->property("width").toReal(), 1.0);

        editor->forceActiveFocus();
        QTRY_COMPARE(label->scale(), 0.8);
        // Centred on the outline's top edge.
        QTRY_VERIFY(qAbs(labelTop() + labelHeight() / 2) < 0.01);
        QObject *border = outline->property("border").value<QObject *>();
        QCOMPARE(border->property("width").toReal(), 1.5);
        QCOMPARE(border->property("color").value<QColor>(), QColor::fromRgba(AppTheme::goldRgb));
        grab(QStringLiteral("admin-settings-focused-field-390x844.png"));

        typeText(QStringLiteral("x"));
        findItem(item(QStringLiteral("confirmPasswordField")), QStringLiteral("input"))
            ->forceActiveFocus();
        QTRY_COMPARE(border->property("width").toReal(), 1.0);
        QCOMPARE(label->scale(), 0.8); // held by the text
    }

    // Raised buttons take their height from the label and their inner spacing; the store
    // profile's button sits 16 below the last field.
    void buttons()
    {
        QVERIFY(showScreen({390, 844}));
        QTRY_VERIFY(shown(item(QStringLiteral("profileForm"))));
        for (const QString &name :
             {QStringLiteral("saveProfileButton"), QStringLiteral("changePasswordButton")}) {
            QQuickItem *button = item(name);
            QQuickItem *label = findItem(button, QStringLiteral("buttonLabel"));
            auto *content = button->property("contentItem").value<QQuickItem *>();
            QVERIFY(content->implicitHeight() >= label->implicitHeight());
            QCOMPARE(button->height(), content->implicitHeight() + 2 * 14);
            QVERIFY(label->mapToItem(button, QPointF(0, 0)).x() >= 24);
        }
        QQuickItem *last = item(QStringLiteral("profileField_12"));
        QQuickItem *save = item(QStringLiteral("saveProfileButton"));
        const qreal lastBottom = last->mapToScene(QPointF(0, last->height())).y();
        QCOMPARE(save->mapToScene(QPointF(0, 0)).y() - lastBottom, 16.0);
    }

    // Back returns to the products page below.
    void backToProducts()
    {
        Router *router = m_context->router();
        runTask(router->goAsync(QStringLiteral("/admin/products")));
        runTask(router->pushAsync(QStringLiteral("/admin/settings")));
        QVERIFY(showScreen({390, 844}));
        click(item(QStringLiteral("backAction")));
        QCOMPARE(router->stack(), QStringList{QStringLiteral("/admin/products")});
    }

    // The mouse wheel scrolls the page wherever the pointer is, over a text field too (a field
    // of one line has nothing of its own to scroll).
    void wheelScrollsThePageOverAField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("part");
        QTest::newRow("info box") << QStringLiteral("tvModeUnavailable")
                                  << QStringLiteral("tvModeUnavailable");
        QTest::newRow("profile field")
            << QStringLiteral("profileField_2") << QStringLiteral("fieldEditor");
        QTest::newRow("opening time")
            << QStringLiteral("scheduleOpen_1") << QStringLiteral("input");
        QTest::newRow("password") << QStringLiteral("currentPasswordField")
                                  << QStringLiteral("input");
    }
    void wheelScrollsThePageOverAField()
    {
        QFETCH(QString, field);
        QFETCH(QString, part);
        QVERIFY(showScreen(QSize(390, 844)));
        QTRY_VERIFY(shown(item(QStringLiteral("profileForm"))));
        QQuickItem *target = findItem(item(field), part);
        QVERIFY(target);
        const std::optional<QPointF> at = settle(target);
        QVERIFY(at);
        QQuickItem *page = item(QStringLiteral("settingsPage"));
        // One step of the wheel, down the page (up where the page already stands at its end).
        const qreal from = page->property("contentY").toReal();
        const bool atEnd = from >= page->property("contentHeight").toReal() - page->height() - 1;
        const int delta = atEnd ? 120 : -120;
        QWheelEvent wheel(*at, m_view->mapToGlobal(*at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        wheel.setTimestamp(ulong(QDateTime::currentMSecsSinceEpoch()));
        QGuiApplication::sendEvent(m_view.get(), &wheel);
        QTRY_VERIFY2(qAbs(page->property("contentY").toReal() - from) > 10,
                     qPrintable(QStringLiteral("at %1").arg(from)));
        QCOMPARE(page->property("contentY").toReal() > from, delta < 0);
    }

    // The opening hours card: a row per day, filled with the offered hours while the server
    // holds none; Sunday switched off hides its times, "Her gün aynı" gives every day Monday's
    // times (Sunday's switch included), and the save sends them to the server.
    void openingHours_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << QSize(390, 844);
        QTest::newRow("desktop window") << QSize(1280, 800);
    }
    void openingHours()
    {
        QFETCH(QSize, size);
        QVERIFY(showScreen(size));
        QTRY_VERIFY(shown(item(QStringLiteral("profileForm"))));
        QQuickItem *card = item(QStringLiteral("scheduleCard"));
        QVERIFY(ensureVisible(card));
        for (int day = 0; day < 7; ++day) {
            QQuickItem *open = item(QStringLiteral("scheduleOpen_%1").arg(day));
            QVERIFY(shown(open));
            QCOMPARE(open->property("text").toString(), QStringLiteral("09:00"));
        }
        QQuickItem *sundaySwitch = item(QStringLiteral("scheduleSwitch_6"));
        QCOMPARE(QAccessible::queryAccessibleInterface(sundaySwitch)->text(QAccessible::Name),
                 QStringLiteral("Pazar açık"));
        QCOMPARE(QAccessible::queryAccessibleInterface(
                     findItem(item(QStringLiteral("scheduleClose_6")), QStringLiteral("input")))
                     ->text(QAccessible::Name),
                 QStringLiteral("Pazar kapanış"));

        click(sundaySwitch);
        QTRY_VERIFY(!shown(item(QStringLiteral("scheduleOpen_6"))));
        QQuickItem *mondayOpen =
            findItem(item(QStringLiteral("scheduleOpen_0")), QStringLiteral("input"));
        click(mondayOpen);
        QTRY_VERIFY(mondayOpen->hasActiveFocus());
        QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
        typeText(QStringLiteral("10:30"));
        QVERIFY(ensureVisible(card));
        grab(QStringLiteral("admin-hours-%1x%2.png").arg(size.width()).arg(size.height()));

        click(item(QStringLiteral("scheduleSameEveryDay")));
        QTRY_VERIFY(shown(item(QStringLiteral("scheduleOpen_6"))));
        QCOMPARE(item(QStringLiteral("scheduleOpen_6"))->property("text").toString(),
                 QStringLiteral("10:30"));
        // While "Her gün aynı" is held, its pressed look is drawn on the button; the window's
        // top left corner (under the bar's back arrow, left of it) keeps the page's colour.
        QQuickItem *same = item(QStringLiteral("scheduleSameEveryDay"));
        const QPoint middle =
            same->mapToScene(QPointF(same->width() / 2, same->height() / 2)).toPoint();
        QTest::mousePress(m_view.get(), Qt::LeftButton, {}, middle);
        QTest::qWait(300);
        const QImage held = m_view->grabWindow();
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, middle);
        QCOMPARE(held.pixelColor(2, 2), AppTheme().page());
        const QPoint edge = same->mapToScene(QPointF(3, same->height() / 2)).toPoint();
        QVERIFY(held.pixelColor(edge) != AppTheme().page());
        grab(QStringLiteral("admin-hours-same-%1x%2.png").arg(size.width()).arg(size.height()));

        m_server->clearRequests();
        click(item(QStringLiteral("saveScheduleButton")));
        QTRY_COMPARE(m_server->requestsTo(kSettingsPath).size(), 1);
        QTRY_VERIFY(!item(QStringLiteral("saveScheduleButton"))->property("busy").toBool());
        const nlohmann::ordered_json body = nlohmann::ordered_json::parse(
            m_server->requestsTo(kSettingsPath).at(0).body.toStdString());
        QCOMPARE(body["app_settings"]["tv_schedule"]["sun"]["open"].get<std::string>(),
                 std::string("10:30"));
        QCOMPARE(body["app_settings"]["tv_schedule"]["wed"]["close"].get<std::string>(),
                 std::string("20:00"));
        QCOMPARE(body["app_settings"]["tv_mode_enabled"].get<bool>(), false);
    }
};

QTEST_MAIN(TstAdminSettingsScreen)
#include "tst_admin_settings_screen.moc"
