// Lesson loader benchmarks.
//  - Parsing: the demo course's lesson files turned into lesson records, against pugixml's
//    plain parse of the same bytes (the floor any DOM-based reading has to pay).
//  - Download: the media queue of a lesson of 200 files of 20 KB from the course media
//    server (tools/media-server) on loopback, against the floor of the same work in the same
//    process: the 200 files fetched one after another over one connection with Qt's plain
//    network access and each written to a file, the next one asked for before the one that
//    came is written (as the queue does: a floor that waited for its writes would not be
//    one). The two run in turn, at least 15 pairs; the median of the pairs' ratios is
//    reported (target: at most 1.3).
// Run: build/bench/bench_loader [--benchmark_filter=...]
#include "BuildSettings.h"
#include "core/Config.h"
#include "platform/Platform.h"
#include "platform/qt/QtHttpClient.h"
#include "platform/qt/QtMediaFiles.h"
#include "platform/qt/QtPackage.h"
#include "platform/qt/QtScheduler.h"
#include "support/TestMedia.h"
#include "textbook/BookDownLoad.h"
#include "textbook/LessonFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <pugixml.hpp>

namespace {

QString sourceDir() {
    const QByteArray env = qgetenv("PARLINO_SOURCE_DIR");
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    const QString assets = QString::fromUtf8(BuildSettings::assetsSourceDir);
    return assets.isEmpty() ? QFileInfo(QStringLiteral(__FILE__)).absoluteDir().absoluteFilePath("..")
                            : QDir::cleanPath(assets + "/..");
}

struct LessonText {
    QString id;
    unsigned kind;
    QByteArray text;
};

/// The demo course's lesson files with the kind and id the loader gives them.
const QList<LessonText>& demoFiles() {
    static const QList<LessonText> files = [] {
        QList<LessonText> out;
        const QString root = sourceDir() + "/assets/BookXML/";
        for (unsigned kind = 1; kind < BookDownLoad::kindCount; ++kind) {
            const QStringList table = BookDownLoad::classJsonObj().value(BookDownLoad::tableNameOf(kind));
            for (const QString& id : table) {
                if (id.isEmpty()) continue;
                QFile f(root + BookDownLoad::lessonFilePath(BookDownLoad::folderOf(kind), id).mid(8));
                if (f.open(QIODevice::ReadOnly)) out.append({id, kind, f.readAll()});
            }
        }
        return out;
    }();
    return files;
}

qint64 totalBytes(const QList<LessonText>& files) {
    qint64 n = 0;
    for (const LessonText& f : files)
        n += f.text.size();
    return n;
}

void BM_ParseLessonFiles(benchmark::State& state) {
    const QList<LessonText>& files = demoFiles();
    for (auto _ : state)
        for (const LessonText& f : files) {
            auto lesson =
                LessonFile::parse(f.text, f.id, f.kind, QStringLiteral("http://127.0.0.1:8765/newClass/"));
            benchmark::DoNotOptimize(lesson);
        }
    state.SetBytesProcessed(state.iterations() * totalBytes(files));
    state.counters["files"] = double(files.size());
}
BENCHMARK(BM_ParseLessonFiles);

void BM_PugixmlParse(benchmark::State& state) {
    const QList<LessonText>& files = demoFiles();
    for (auto _ : state)
        for (const LessonText& f : files) {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(doc.load_buffer(f.text.constData(), size_t(f.text.size())));
        }
    state.SetBytesProcessed(state.iterations() * totalBytes(files));
}
BENCHMARK(BM_PugixmlParse);

// ---- download ------------------------------------------------------------------------------

constexpr int fileCount = 200;
constexpr int fileSize = 20 * 1024;

/// The media server with a lesson of 200 sounds, started once for the run.
struct DownloadFixture {
    QTemporaryDir assets, media;
    QProcess server;
    QString base;      // "http://127.0.0.1:PORT/newClass/"
    QStringList paths; // server paths of the files

    DownloadFixture() {
        QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xml><slides>\n";
        for (int i = 0; i < fileCount; ++i) {
            const QString sound = QStringLiteral("/slideShow/sound/b%1.mp3").arg(i, 3, 10, QChar(u'0'));
            xml += QStringLiteral("<dialogLines frMp3Url=\"%1\" frSub=\"ligne %2\" cnSub=\"第%2行\"/>\n")
                       .arg(sound)
                       .arg(i);
            const QString file = media.path() + "/newClass/10" + sound;
            QDir().mkpath(QFileInfo(file).absolutePath());
            QFile f(file);
            f.open(QIODevice::WriteOnly);
            f.write(TestMedia::body(sound, fileSize)); // sound bytes after an ID3 tag
            paths.append("/newClass/10" + sound);
        }
        xml += "</slides></xml>\n";
        QDir().mkpath(assets.path() + "/BookXML/book");
        QFile lesson(assets.path() + "/BookXML/book/10.xml");
        lesson.open(QIODevice::WriteOnly);
        lesson.write(xml.toUtf8());
        lesson.close();

        server.setProcessChannelMode(QProcess::SeparateChannels);
        server.setReadChannel(QProcess::StandardError);
        server.start(QStringLiteral("python3"), {sourceDir() + "/tools/media-server/media_server.py",
                                                 "--port", "0", "--root", media.path(), "--quiet"});
        server.waitForStarted();
        static const QRegularExpression portRe(QStringLiteral("http://127\\.0\\.0\\.1:(\\d+)/"));
        QString said;
        while (server.waitForReadyRead(5000)) {
            said += QString::fromUtf8(server.readAllStandardError());
            if (portRe.match(said).hasMatch()) break;
        }
        base = QStringLiteral("http://127.0.0.1:%1/newClass/").arg(portRe.match(said).captured(1));
    }
    ~DownloadFixture() {
        server.kill();
        server.waitForFinished();
    }
};

DownloadFixture& fixture() {
    static DownloadFixture f;
    return f;
}

/// A media store that writes a temporary file and renames it into place without syncing it
/// to disk: what the queue costs when the platform's write is cheap (range(0) == 1).
class RenameMediaFiles : public QtMediaFiles {
public:
    using QtMediaFiles::QtMediaFiles;
    bool write(const QString& relativePath, const QByteArray& data) override {
        const QString p = localPath(relativePath);
        if (p.isEmpty() || !QDir().mkpath(QFileInfo(p).absolutePath())) return false;
        const QString part = p + QStringLiteral(".part");
        QFile f(part);
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) return false;
        f.close();
        return std::rename(QFile::encodeName(part).constData(), QFile::encodeName(p).constData()) == 0;
    }
};

/// One download of the lesson by the media queue; seconds, or -1 when it failed.
double runQueue(DownloadFixture& fx, bool platformWrites) {
    QTemporaryDir data;
    Platform::reset();
    Platform::Services s;
    s.scheduler = std::make_shared<QtScheduler>();
    s.http = std::make_shared<QtHttpClient>();
    s.package = std::make_shared<QtPackage>(fx.assets.path());
    if (platformWrites)
        s.mediaFiles = std::make_shared<QtMediaFiles>(data.path());
    else
        s.mediaFiles = std::make_shared<RenameMediaFiles>(data.path());
    Platform::install(s);
    Config::openStore(data.path());
    qputenv("PARLINO_MEDIA_BASE", fx.base.toUtf8());
    BookDownLoad::resetForTests();
    BookDownLoad& loader = BookDownLoad::getInstance();
    QEventLoop loop;
    bool ok = false;
    loader.addEventListener(BookDownLoad::LOAD_FINISH, [&](Event&) {
        ok = true;
        loop.quit();
    });
    loader.addEventListener(BookDownLoad::NET_DISCONNECT, [&](Event&) { loop.quit(); });
    QElapsedTimer t;
    t.start();
    loader.startDownLoad(1, 1);
    loader.loadClass();
    loop.exec();
    const double seconds = t.nsecsElapsed() / 1e9;
    BookDownLoad::resetForTests();
    Config::closeStore();
    return ok ? seconds : -1;
}

/// The floor: the same 200 GETs one after another with Qt's network access (one connection
/// kept alive), each body written to a file once the next GET is sent; seconds, or -1 when a
/// request failed.
double runPlainGets(DownloadFixture& fx) {
    const QString root = fx.base.left(fx.base.size() - QStringLiteral("/newClass/").size());
    QTemporaryDir out;
    QNetworkAccessManager net;
    QEventLoop loop;
    int next = 0;
    bool ok = true;
    std::function<void()> fetch = [&]() {
        if (next == fx.paths.size()) {
            loop.quit();
            return;
        }
        const int i = next++;
        QNetworkReply* reply = net.get(QNetworkRequest(QUrl(root + fx.paths[i])));
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply, i]() {
            reply->deleteLater();
            if (reply->error() != QNetworkReply::NoError) {
                ok = false;
                loop.quit();
                return;
            }
            const QByteArray body = reply->readAll();
            fetch();
            QFile f(out.filePath(QStringLiteral("f%1").arg(i)));
            if (!f.open(QIODevice::WriteOnly) || f.write(body) <= 0) {
                ok = false;
                loop.quit();
            }
        });
    };
    QElapsedTimer t;
    t.start();
    fetch();
    loop.exec();
    return ok ? t.nsecsElapsed() / 1e9 : -1;
}

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_LessonQueue200(benchmark::State& state) {
    DownloadFixture& fx = fixture();
    const bool platformWrites = state.range(0) == 0;
    state.SetLabel(platformWrites ? "platform writes" : "temporary file + rename, no sync");
    for (auto _ : state) {
        const double seconds = runQueue(fx, platformWrites);
        if (seconds < 0) {
            state.SkipWithError("the download failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(state.iterations() * qint64(fileCount) * fileSize);
}
BENCHMARK(BM_LessonQueue200)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The queue and the plain loop in turn (which goes first alternates), one pair per iteration.
void BM_QueueAgainstPlainGets(benchmark::State& state) {
    DownloadFixture& fx = fixture();
    std::vector<double> queue, plain, ratios;
    for (auto _ : state) {
        const bool queueFirst = queue.size() % 2 == 0;
        const double a = queueFirst ? runQueue(fx, true) : runPlainGets(fx);
        const double b = queueFirst ? runPlainGets(fx) : runQueue(fx, true);
        const double q = queueFirst ? a : b, p = queueFirst ? b : a;
        if (q < 0 || p < 0) {
            state.SkipWithError(q < 0 ? "the queue's download failed" : "a plain request failed");
            return;
        }
        state.SetIterationTime(q);
        queue.push_back(q);
        plain.push_back(p);
        ratios.push_back(q / p);
    }
    state.counters["queue_ms"] = medianOf(queue) * 1e3;
    state.counters["plain_ms"] = medianOf(plain) * 1e3;
    state.counters["ratio"] = medianOf(ratios);
}
BENCHMARK(BM_QueueAgainstPlainGets)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// References that split the queue's time: the same 200 GETs through the platform's web
// client alone (no file written, nothing stored), and the platform's atomic writes alone.
void BM_PlatformGets200(benchmark::State& state) {
    DownloadFixture& fx = fixture();
    const QString root = fx.base.left(fx.base.size() - QStringLiteral("/newClass/").size());
    QtHttpClient http;
    for (auto _ : state) {
        QEventLoop loop;
        int next = 0;
        bool ok = true;
        HttpReplyPtr reply;
        std::function<void()> fetch = [&]() {
            if (next == fx.paths.size()) {
                loop.quit();
                return;
            }
            reply = http.get(QUrl(root + fx.paths[next++]));
            reply->onFinished = [&](const QByteArray&) { QTimer::singleShot(0, &loop, fetch); };
            reply->onError = [&](int, const QString&) {
                ok = false;
                loop.quit();
            };
        };
        QElapsedTimer t;
        t.start();
        fetch();
        loop.exec();
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        if (!ok) state.SkipWithError("a request failed");
    }
}
BENCHMARK(BM_PlatformGets200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PlatformWrites200(benchmark::State& state) {
    const QByteArray bytes(fileSize, 'x');
    for (auto _ : state) {
        QTemporaryDir data;
        QtMediaFiles files(data.path());
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < fileCount; ++i)
            files.write(QStringLiteral("OrlinBrellyFrench/10/slideShow/sound/b%1.mp3").arg(i), bytes);
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_PlatformWrites200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
