// The admin password card's form against a scripted store server: the checks run on the button,
// the request as sent, and what the card shows for each kind of answer.

#include "ClosedPort.h"
#include "ContextOptions.h"
#include "FakeStoreServer.h"
#include "ServerClient.h"
#include "TaskRunner.h"

#include "admin/AdminChangePasswordCardModel.h"
#include "client/FailureText.h"
#include "client/IniKeyValueStore.h"
#include "client/NetworkFailures.h"
#include "model/JsonFailures.h"
#include "state/context/AppContext.h"
#include "state/context/ScreenParts.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace std::chrono_literals;
using Reply = FakeStoreServer::Reply;
using Errors = AdminChangePasswordCardModel::Errors;

namespace
{
// Scripted answers and request counts are both keyed by this path, so a request sent to another
// path would count as 0 in these tests.
const QString kPath = QStringLiteral("/admin/change_password.php");
// Saved through the client before a request, then looked for in the authorization header and,
// after each answer, in the token store.
const QString kToken = QStringLiteral("tok-123");

} // namespace

// The tests keep their servers, contexts and cards as locals; only the temporary directory is a
// member. It is renewed before each test and each data row, so a token stored for one row is not
// there for the next.
class TstAdminPasswordCard : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // The context works in the directory init() made for the current row. Pass withToken as false
    // to start without an admin login.
    std::unique_ptr<AppContext> makeContext(const QString &baseUrl, bool withToken = true)
    {
        AppContext::Options options = contextOptions(baseUrl, m_dir->path());
        options.adminTimeout = 300ms; // a silent server is a time-out soon
        auto context = std::make_unique<AppContext>(std::move(options));
        // runTask waits for the save, so the token is already stored when the caller submits the
        // card.
        if (withToken)
            runTask(context->adminApi()->saveToken(kToken));
        return context;
    }

    // Hands the texts to the setters exactly as given, spaces included. All three parameters have
    // the same type, so swapped arguments would still compile: the order is current, new, repeat.
    static void fill(AdminChangePasswordCardModel &card, const QString &current,
                     const QString &next, const QString &confirm)
    {
        card.setCurrentPassword(current);
        card.setNewPassword(next);
        card.setConfirmPassword(confirm);
    }

private slots:
    // Runs once before the first test, so the variable is in this process's environment before a
    // context is built.
    void initTestCase() { qputenv("TAVIK_RIVO_TOKEN_STORE", "file"); }
    // Qt Test calls this before every test and every data row. Assigning the new directory
    // destroys the previous one and removes its files; the contexts that used it were locals and
    // are gone by then.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    // Each row: the three texts as typed and the messages under the three fields.
    void checks_data()
    {
        // Column names and types have to match the QFETCH lines in checks(), which look them up by
        // name at run time.
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("currentError");
        QTest::addColumn<QString>("nextError");
        QTest::addColumn<QString>("confirmError");

        // All three messages appear in one pass. An empty new password is reported as missing, not
        // as too short, and an empty repeat as missing although it equals the new password.
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "Mevcut şifre gerekli"
                                   << "Yeni şifre gerekli"
                                   << "Tekrar gerekli";
        // Just below the limit: 5 characters fail and 6, in the next row, pass. The repeat is
        // equally short but gets no message, so length is judged on the new password alone.
        QTest::newRow("five characters") << "eski"
                                         << "12345"
                                         << "12345"
                                         << ""
                                         << "En az 6 karakter"
                                         << "";
        QTest::newRow("six characters") << "eski"
                                        << "123456"
                                        << "123456"
                                        << ""
                                        << ""
                                        << "";
        // The space is counted: 5 + 1 = 6. A trimmed text would have 5 characters and fail like
        // the earlier row.
        QTest::newRow("five characters and a space count as six") << "eski"
                                                                  << "12345 "
                                                                  << "12345 "
                                                                  << ""
                                                                  << ""
                                                                  << "";
        // The texts are compared untrimmed, so 6 characters against 7 do not match, even though
        // the visible part is the same.
        QTest::newRow("repeat with a trailing space") << "eski"
                                                      << "123456"
                                                      << "123456 "
                                                      << ""
                                                      << ""
                                                      << "Şifreler eşleşmiyor";
        // The current password only has to be non-empty; three spaces are enough, and the server
        // decides whether they are right.
        QTest::newRow("current of spaces passes") << "   "
                                                  << "123456"
                                                  << "123456"
                                                  << ""
                                                  << ""
                                                  << "";
        // An empty repeat also differs from the new password, but being missing comes first, so
        // the mismatch message is not used.
        QTest::newRow("repeat empty") << "eski"
                                      << "123456"
                                      << ""
                                      << ""
                                      << ""
                                      << "Tekrar gerekli";
    }

    void checks()
    {
        QFETCH(QString, current);
        QFETCH(QString, next);
        QFETCH(QString, confirm);
        QFETCH(QString, currentError);
        QFETCH(QString, nextError);
        QFETCH(QString, confirmError);

        FakeStoreServer server;
        // The answer is a success for every row, so the number of requests at the end depends on
        // the card's own checks alone.
        server.script(kPath, {FakeStoreServer::json(200, R"({"success":true})")});
        auto context = makeContext(server.baseUrl());
        AdminChangePasswordCardModel card;
        // Only adminApi is named; the other members keep their defaults.
        ScreenParts parts({.adminApi = context->adminApi()});
        card.setParts(&parts);
        fill(card, current, next, confirm);

        // Completes for refused input too, so the getters below read the final state in both
        // cases.
        runTask(card.submitAsync());
        QCOMPARE(card.currentError(), currentError);
        QCOMPARE(card.newError(), nextError);
        QCOMPARE(card.confirmError(), confirmError);
        // One message is enough to hold the request back: "five characters" has a text under the
        // new password, so 0 requests are expected, while "six characters" has none and expects 1.
        const bool passed = currentError.isEmpty() && nextError.isEmpty() && confirmError.isEmpty();
        QCOMPARE(server.requestsTo(kPath).size(), passed ? 1 : 0);
        QVERIFY(!card.submitting());
    }

    // The request carries both passwords exactly as typed, the stored token as a bearer token
    // and a JSON content type.
    void requestAsSent()
    {
        FakeStoreServer server;
        server.script(kPath, {FakeStoreServer::json(200, R"({"success":true})")});
        auto context = makeContext(server.baseUrl());
        AdminChangePasswordCardModel card;
        ScreenParts parts({.adminApi = context->adminApi()});
        card.setParts(&parts);
        // The texts are picked so that a change on the way would show: a current password of
        // spaces only, a trailing space, and a letter outside ASCII that has to arrive as UTF-8.
        fill(card, QStringLiteral("   "), QStringLiteral("yeni şifre "),
             QStringLiteral("yeni şifre "));

        runTask(card.submitAsync());
        const auto requests = server.requestsTo(kPath);
        // Has to stay ahead of first(): a failed QCOMPARE leaves the test, so first() is not
        // called on an empty list.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QStringLiteral("PUT"));
        // Headers are looked up by lower-case name, and the value is compared as bytes, including
        // the space after "Bearer".
        QCOMPARE(requests.first().headers.value("authorization"), "Bearer " + kToken.toUtf8());
        QCOMPARE(requests.first().headers.value("content-type"), QByteArray("application/json"));
        // ordered_json keeps the members in the order they were sent, so the comparison below
        // covers their order as well; dump() writes without spaces, so the body's own spacing does
        // not matter.
        const auto body = nlohmann::ordered_json::parse(requests.first().body.toStdString());
        QCOMPARE(QByteArray::fromStdString(body.dump()),
                 QByteArray(R"({"current_password":"   ","new_password":"yeni şifre "})"));
    }

    // Each row: the server's answer (or none), the notice shown, whether the fields are emptied
    // and whether the stored token stays. Every failure is said on screen, a silent server and
    // a lost connection included.
    void answers_data()
    {
        // An empty base stands for the scripted server's own address. As in checks_data(), names
        // and types must match the QFETCH lines of answers().
        QTest::addColumn<QString>("base");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("tokenKept");

        // The request still arrives and is counted, but the card gets no answer and runs into the
        // 300 ms limit set in makeContext().
        Reply silent;
        silent.silent = true;
        // The card shows its own success text, not the slightly different message in the answer.
        QTest::newRow("success") << ""
                                 << FakeStoreServer::json(
                                        200, R"({"success":true,"message":"Şifre güncellendi"})")
                                 << true << "Şifre başarıyla güncellendi" << true << 1 << true;
        // A refusal with a message shows the server's words and keeps the typed texts for another
        // try.
        QTest::newRow("400 with a message")
            << ""
            << FakeStoreServer::json(400, R"({"success":false,"message":"Mevcut şifre hatalı"})")
            << true << "Mevcut şifre hatalı" << false << 1 << true;
        // The one row that starts with a stored token and ends without it; the typed texts still
        // stay.
        QTest::newRow("401: the session ended")
            << ""
            << FakeStoreServer::json(
                   401,
                   R"({"success":false,"message":"Oturumun süresi doldu. Lütfen tekrar giriş yapın."})")
            << true << "Oturumun süresi doldu. Lütfen tekrar giriş yapın." << false << 1 << false;
        // The status alone does not make a success. With no message in the answer, the card falls
        // back to its own text.
        QTest::newRow("200 with success false")
            << "" << FakeStoreServer::json(200, R"({"success":false})") << true
            << "Şifre güncellenemedi" << false << 1 << true;
        // Only the JSON value true counts as success; the text "true" is treated like false.
        QTest::newRow("200 with success as the text true")
            << "" << FakeStoreServer::json(200, R"({"success":"true"})") << true
            << "Şifre güncellenemedi" << false << 1 << true;
        // The helper sends the body as given, so it can serve HTML too. No JSON value begins with
        // "<", hence the failure at byte 1.
        QTest::newRow("500 HTML page")
            << "" << FakeStoreServer::json(500, "<html>Hata</html>") << true
            << "Sunucunun yanıtı okunamadı: Yanıt geçerli bir JSON metni değil (1. baytta). "
               "Lütfen tekrar deneyin."
            << false << 1 << true;
        QTest::newRow("no answer")
            << "" << silent << true << FailureText::timeout << false << 1 << true;
        // Taken once, because the base and the expected text must name the same address.
        const QString closed = closedPortBase();
        // The default Reply is never asked for: the base points away from the scripted server,
        // which therefore counts 0 requests.
        QTest::newRow("no connection")
            << closed << Reply() << true << FailureText::connectionFailed(closed) << false << 0
            << true;
        // The scripted answer would be a success, so the refusal text and the 0 requests show that
        // the missing token stopped the move before the network.
        QTest::newRow("no stored token: refused before sending")
            << "" << FakeStoreServer::json(200, R"({"success":true})") << false
            << "Şifre değiştirmek için admin girişi gerekli" << false << 0 << false;
    }

    void answers()
    {
        QFETCH(QString, base);
        QFETCH(Reply, reply);
        QFETCH(bool, withToken);
        QFETCH(QString, notice);
        QFETCH(bool, cleared);
        QFETCH(int, requests);
        QFETCH(bool, tokenKept);

        FakeStoreServer server;
        server.script(kPath, {reply});
        auto context = makeContext(base.isEmpty() ? server.baseUrl() : base, withToken);
        AdminChangePasswordCardModel card;
        ScreenParts parts({.adminApi = context->adminApi()});
        card.setParts(&parts);
        // Set to the opposite of the other two, which stay at true, so the checks below would
        // notice a reset of the eye choices as well as a mix-up between them.
        card.setProperty("obscureNew", false); // the eye choices survive whatever happens
        fill(card, QStringLiteral("eski-sifre"), QStringLiteral("yeni-sifre"),
             QStringLiteral("yeni-sifre"));
        // Both spies must exist before the submit, since a spy records only signals emitted after
        // it was made.
        QSignalSpy notices(&card, &AdminChangePasswordCardModel::notice);
        QSignalSpy submitting(&card, &AdminChangePasswordCardModel::submittingChanged);

        runTask(card.submitAsync());
        QCOMPARE(server.requestsTo(kPath).size(), requests);
        // Exactly one notice per attempt, whatever the outcome; this check also guards the first()
        // calls below.
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().at(0).toString(), notice);
        QCOMPARE(notices.first().at(1).toInt(), 4000);
        // The new password and its repeat were filled with the same text, so one expected value
        // serves both.
        const QString kept = cleared ? QString() : QStringLiteral("yeni-sifre");
        QCOMPARE(card.currentPassword(), cleared ? QString() : QStringLiteral("eski-sifre"));
        QCOMPARE(card.newPassword(), kept);
        QCOMPARE(card.confirmPassword(), kept);
        QVERIFY(card.obscureCurrent());
        QVERIFY(!card.obscureNew());
        QVERIFY(card.obscureConfirm());
        // Two changes are expected even in the row without a token, where no request is sent.
        QCOMPARE(submitting.size(), 2); // on while the request ran, off again
        QVERIFY(!card.submitting());
        // The stored token stays, unless the server ended the session.
        QCOMPARE(runTask(context->adminApi()->getToken()).value.value().value_or(QString()),
                 tokenKept ? kToken : QString());
    }

    // The server's failures reach a caller of the client unchanged: a silent server is a
    // time-out after the admin limit, a closed port a socket failure (no message of its own).
    void transportFailuresPassUnchanged()
    {
        // Both clients below share this store, so the token saved through the first is also there
        // for the second.
        IniKeyValueStore store(m_dir->filePath(QStringLiteral("kv.ini")));
        FakeStoreServer server;
        Reply silent;
        silent.silent = true;
        server.script(kPath, {silent});
        ServerClient::Options options;
        options.baseUrl = server.baseUrl();
        options.adminTimeout = 300ms;
        ServerClient api(options, store);
        runTask(api.admin.saveToken(kToken));
        // Checks the type of the failure, not a text: at this level there is no card to turn it
        // into a message.
        QVERIFY(failedWith<TimeoutFailure>(
            runTask(api.admin.changePassword(QStringLiteral("a"), QStringLiteral("bbbbbb")))
                .error));

        options.baseUrl = closedPortBase();
        ServerClient closed(options, store);
        QVERIFY(failedWith<SocketFailure>(
            runTask(closed.admin.changePassword(QStringLiteral("a"), QStringLiteral("bbbbbb")))
                .error));
    }

    // A card removed while its request runs: the request completes, nothing is shown.
    void cardRemovedWhileSubmitting()
    {
        FakeStoreServer server;
        Reply slow = FakeStoreServer::json(200, R"({"success":true})");
        // Long enough to remove the card in between, and below the 300 ms admin limit, so the
        // request ends with an answer and not with a time-out.
        slow.delay = 200ms;
        server.script(kPath, {slow});
        auto context = makeContext(server.baseUrl());
        // Held by pointer so that the test can destroy it while the request is under way.
        auto card = std::make_unique<AdminChangePasswordCardModel>();
        ScreenParts parts({.adminApi = context->adminApi()});
        card->setParts(&parts);
        fill(*card, QStringLiteral("eski"), QStringLiteral("123456"), QStringLiteral("123456"));
        QSignalSpy notices(card.get(), &AdminChangePasswordCardModel::notice);

        // Returns without waiting for the answer. The flag is already on in the next line, before
        // the event loop has run.
        card->submit();
        QVERIFY(card->submitting());
        card->submit(); // the button is disabled while the request runs
        // Waits until the request has reached the server; removing the card earlier would not test
        // a running request.
        QTRY_COMPARE(server.requestsTo(kPath).size(), 1);
        card.reset();
        // Runs the event loop well past the 200 ms delay, so the late answer has had time to
        // arrive before the counts are read.
        QTest::qWait(400);
        // The spy outlives the card and keeps what it recorded, so it can still be read here.
        QCOMPARE(notices.size(), 0);
        QCOMPARE(server.requestsTo(kPath).size(), 1);
    }
};

// Provides a QCoreApplication: the tests need an event loop for the network but no display.
QTEST_GUILESS_MAIN(TstAdminPasswordCard)
#include "tst_admin_password_card.moc"
