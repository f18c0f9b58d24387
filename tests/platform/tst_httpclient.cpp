// The web client against loopback servers: which redirects it follows, and a body handed over
// piece by piece as it arrives.
#include "platform/qt/QtHttpClient.h"
#include "support/TestHttpServer.h"

#include <QtTest>

// Drives QtHttpClient against TestHttpServer instances, each data row giving one exchange and what
// must come of it. A test sets up its routes, issues the request, has watch() tie the reply's
// callbacks to an Outcome, and then lets the event loop run until done is set. Only after that are
// the Outcome and the servers' own request records compared with the row. The callbacks are
// attached after the request is issued, so the tests rely on none firing before the event loop
// runs.
class TestHttpClient : public QObject {
    Q_OBJECT

    struct Outcome {
        bool done = false;
        // Holds the HTTP status handed to onError, so a refused 302 shows up here as 302.
        int errorStatus = -1; // -1: finished
        QByteArray body;
        QByteArray pieces;
        QList<HttpHead> heads;
        // Set by the onData handler when a piece arrives while heads is still empty; order cannot
        // be recovered from the collected bytes afterwards.
        bool piecesBeforeHead = false;
    };
    // The callbacks keep a reference to out, so it must stay alive until the reply has finished or
    // failed. Both endings set done last, after the result it announces is stored.
    static void watch(const HttpReplyPtr& reply, Outcome& out) {
        reply->onFinished = [&out](const QByteArray& body) {
            out.body = body;
            out.done = true;
        };
        reply->onError = [&out](int status, const QString&) {
            out.errorStatus = status;
            out.done = true;
        };
        reply->onHead = [&out](const HttpHead& head) { out.heads.append(head); };
    }

private slots:
    // GET follows a redirect while it stays on its origin; POST follows none, so the headers
    // given with it go nowhere else.
    void redirects_data() {
        QTest::addColumn<bool>("post");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sameOrigin");
        QTest::addColumn<bool>("followed");
        QTest::newRow("GET 302, same origin") << false << 302 << true << true;
        QTest::newRow("GET 308, same origin") << false << 308 << true << true;
        QTest::newRow("GET 302, another port") << false << 302 << false << false;
        QTest::newRow("GET 307, another port") << false << 307 << false << false;
        QTest::newRow("POST 307, same origin") << true << 307 << true << false;
        QTest::newRow("POST 307, another port") << true << 307 << false << false;
        QTest::newRow("POST 303, another port") << true << 303 << false << false;
    }
    void redirects() {
        QFETCH(bool, post);
        QFETCH(int, status);
        QFETCH(bool, sameOrigin);
        QFETCH(bool, followed);
        // Two servers on different ports count as two origins, although both are loopback.
        TestHttpServer server, elsewhere;
        QVERIFY(server.start());
        QVERIFY(elsewhere.start());
        TestHttpServer::Response redirect;
        redirect.status = status;
        redirect.headers = {
            {"Location", ((sameOrigin ? server.baseUrl() : elsewhere.baseUrl()) + "/to").toUtf8()}};
        server.route("/from", redirect);
        TestHttpServer::Response target;
        target.body = "arrived";
        server.route("/to", target);
        // Both servers can answer /to, so a redirect wrongly followed to the other port would
        // succeed and be noticed instead of failing for want of a route.
        elsewhere.route("/to", target);

        QtHttpClient http;
        const QUrl from(server.baseUrl() + "/from");
        HttpReplyPtr reply =
            post ? http.post(from, "{}", {{"Authorization", "Basic c2VjcmV0"}}) : http.get(from);
        Outcome out;
        watch(reply, out);
        QTRY_VERIFY(out.done);
        if (followed) {
            QCOMPARE(out.errorStatus, -1);
            QCOMPARE(out.body, QByteArray("arrived"));
            QCOMPARE(server.requestedPaths(), (QStringList{"/from", "/to"}));
        } else {
            // A redirect that is not followed ends as an error carrying its own status, for
            // example 307 for the POST rows.
            QCOMPARE(out.errorStatus, status);
            QCOMPARE(server.requestedPaths(), QStringList{"/from"});
        }
        // Holds for every row: followed redirects stay on the first server, and the others stop at
        // /from.
        QVERIFY(elsewhere.requests().isEmpty());
    }

    // With onData set the body comes in pieces, after one onHead, and is not kept; an error
    // answer hands over nothing.
    void streamedBody_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("announced"); // Content-Length sent; -2: none
        QTest::newRow("announced") << 200 << qint64(3 << 20) << qint64(-1);
        QTest::newRow("unannounced") << 200 << qint64(3 << 20) << qint64(-2);
        QTest::newRow("empty") << 200 << qint64(0) << qint64(-1);
        QTest::newRow("error answer") << 404 << qint64(50000) << qint64(-1);
    }
    void streamedBody() {
        QFETCH(int, status);
        QFETCH(qint64, size);
        QFETCH(qint64, announced);
        TestHttpServer server;
        QVERIFY(server.start());
        const QByteArray pattern = "0123456789abcdefghijklmnopqrstuvwxyz";
        TestHttpServer::Response r;
        r.status = status;
        r.contentType = "audio/mpeg";
        r.announcedLength = announced;
        // The empty row leaves the response without a body, so its head must report length 0.
        if (size > 0) {
            r.body = pattern;
            r.streamedSize = size;
        }
        server.route("/big", r);

        QtHttpClient http;
        HttpReplyPtr reply = http.get(QUrl(server.baseUrl() + "/big"));
        Outcome out;
        watch(reply, out);
        int pieces = 0;
        // Must be set before the event loop delivers anything, since its presence selects
        // piecewise delivery.
        reply->onData = [&](const QByteArray& piece) {
            if (out.heads.isEmpty()) out.piecesBeforeHead = true;
            out.pieces += piece;
            ++pieces;
        };
        QTRY_VERIFY_WITH_TIMEOUT(out.done, 20000);
        if (status != 200) {
            QCOMPARE(out.errorStatus, status);
            QVERIFY(out.heads.isEmpty());
            QVERIFY(out.pieces.isEmpty());
            return;
        }
        QCOMPARE(out.errorStatus, -1);
        QVERIFY(out.body.isEmpty());
        QVERIFY(!out.piecesBeforeHead);
        QCOMPARE(out.heads.size(), 1);
        QCOMPARE(out.heads[0].status, 200);
        QCOMPARE(out.heads[0].contentType, QByteArray("audio/mpeg"));
        // Without a Content-Length the head reports -1; otherwise it gives the full size, 3145728
        // for the announced row.
        QCOMPARE(out.heads[0].length, announced == -2 ? qint64(-1) : size);
        // Comparing the size first keeps every index in the loop below within the collected bytes.
        QCOMPARE(out.pieces.size(), size);
        for (qint64 i = 0; i < size; ++i)
            if (out.pieces[i] != TestHttpServer::streamedByte(pattern, i))
                QFAIL(qPrintable(QString::number(i)));
        // A body above 1 MiB must not come as a single piece; the empty row is exempt because it
        // may bring none.
        if (size > (1 << 20)) QVERIFY(pieces > 1);
    }
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
