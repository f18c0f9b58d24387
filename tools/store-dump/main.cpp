// store-dump: prints every key of the app's store and its value as one JSON object.
// The store is opened read-only: nothing is saved, created or moved.
#include "core/Store.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace {
// Shown by --help as the application description. It also states the output format and the exit
// codes that callers rely on, so a change to the writer's number, buffer or $ref forms, or to a
// return value in main, needs the same change here.
const char* const kDescription = R"(Prints every key of a store and its value as one JSON object, keys sorted.

The store is DIR/store.sqlite, opened read-only: the tool never saves, creates or
moves anything (SQLite may leave its usual -wal/-shm side files beside the file).

How values are printed:
  null, true, false       as themselves
  numbers                 whole numbers as integers, others as decimals; a number
                          JSON cannot hold is a text: "NaN", "Infinity", "-Infinity"
  texts                   JSON strings
  XML documents           their text, as a JSON string
  objects                 JSON objects, fields sorted
  arrays                  JSON arrays
  byte buffers            {"bytes": <length>, "base64": "<the first 64 bytes>"}
                          ("truncated": true is added when the buffer is longer)
  a shared node           printed in full at every place it appears
  a node on its own path  {"$ref": <node id>} (a ring of records)

A value that cannot be read whole (a damaged row, a reference to a row that is
not there) is left out and named on the error output.

Exit codes: 0 printed; 1 wrong arguments; 2 the folder has no store;
3 the file is there but is not a readable store; 4 printed, but the values
named on the error output are damaged and were left out.)";

// The help text spells this limit out as "the first 64 bytes", so the two must change together.
constexpr int kBytesShown = 64;

// Streams JSON straight to the output without building a document first. writeStore is the entry
// point; below it, write and writeNode call each other to descend through nested values, and depth
// carries the indentation level along.
class JsonWriter {
public:
    JsonWriter(QTextStream& out, bool compact) : m_out(out), m_compact(compact) {}

    // depth is the level of the line on which the value starts; only nodes use it, to place their
    // members and closing bracket. There is no default case, so a type added to Value::Type needs
    // its own branch, or its key would be printed with nothing after the colon.
    void write(const Value& v, int depth) {
        switch (v.type()) {
        case Value::Type::Null:
            m_out << "null";
            break;
        case Value::Type::Bool:
            m_out << (v.toBool() ? "true" : "false");
            break;
        case Value::Type::Number:
            writeNumber(v.toNumber());
            break;
        case Value::Type::Text:
        case Value::Type::Xml:
            writeString(v.toText());
            break;
        case Value::Type::Object:
        case Value::Type::Array:
        case Value::Type::Bytes:
            writeNode(v, depth);
            break;
        }
    }

    // The top level: one member per key that reads back whole. Returns the keys left out.
    QStringList writeStore(Store& store) {
        QList<QPair<QString, Value>> values;
        QStringList damaged;
        for (const QString& key : store.keys()) {
            // The read has to come before the hasProperty check: reading is what makes the store
            // notice a damaged value and drop the key. Asked the other way round, a damaged key
            // would still look present.
            Value v = store.getProperty(key);
            if (store.hasProperty(key))
                values.append({key, v});
            else
                damaged << key; // the store found it damaged and dropped it
        }
        m_out << '{';
        for (int i = 0; i < values.size(); ++i) {
            if (i) m_out << ',';
            newline(1);
            writeString(values.at(i).first);
            m_out << (m_compact ? ":" : ": ");
            write(values.at(i).second, 1);
        }
        // An empty store skips this line break and prints as {}.
        if (!values.isEmpty()) newline(0);
        m_out << '}';
        if (!m_compact) m_out << '\n';
        // Records that refer to each other in a ring would keep each other alive: cut them.
        for (const Value& node : std::as_const(m_printed)) {
            if (const ObjectPtr o = node.toObject())
                for (const QString& field : o->keys())
                    o->remove(field);
            if (const ArrayPtr a = node.toArray()) a->clear();
        }
        m_printed.clear();
        return damaged;
    }

private:
    void newline(int depth) {
        if (m_compact) return;
        m_out << '\n';
        for (int i = 0; i < depth; ++i)
            m_out << "  ";
    }

    // NaN and the infinities are tested first because JSON has no number form for them. Whole
    // numbers up to 2^53, the range in which a double holds every integer exactly, print without a
    // fraction or exponent: 3.0 becomes 3.
    void writeNumber(double d) {
        if (std::isnan(d)) {
            m_out << "\"NaN\"";
        } else if (std::isinf(d)) {
            m_out << (d > 0 ? "\"Infinity\"" : "\"-Infinity\"");
        } else if (d == std::trunc(d) && std::fabs(d) <= 9007199254740992.0) {
            m_out << qint64(d);
        } else {
            // Seventeen significant digits are enough to read the same double back, at the price
            // of forms such as 0.10000000000000001 for 0.1. Streaming d directly would use the
            // text stream's default of six digits.
            m_out << QString::number(d, 'g', 17);
        }
    }

    // Used for keys as well as texts, since either may hold quotes or control characters. It goes
    // by UTF-16 units, so a character made of a surrogate pair passes through as its two halves,
    // unescaped.
    void writeString(const QString& s) {
        m_out << '"';
        for (const QChar c : s) {
            switch (c.unicode()) {
            case '"':
                m_out << "\\\"";
                break;
            case '\\':
                m_out << "\\\\";
                break;
            case '\n':
                m_out << "\\n";
                break;
            case '\r':
                m_out << "\\r";
                break;
            case '\t':
                m_out << "\\t";
                break;
            case '\b':
                m_out << "\\b";
                break;
            case '\f':
                m_out << "\\f";
                break;
            default:
                if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
                    m_out << QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
                else
                    m_out << c;
            }
        }
        m_out << '"';
    }

    void writeNode(const Value& v, int depth) {
        const NodePtr node = v.node();
        // Only a node that is still being printed further out counts as a ring. If A holds B and B
        // holds A, A prints as {"b": {"a": {"$ref": <id of A>}}}. Without this check the recursion
        // would never end. The early return leaves the path entry in place, because the outer call
        // still needs it.
        if (m_path.contains(node.get())) {
            m_out << (m_compact ? "{\"$ref\":" : "{\"$ref\": ") << node->storeId() << '}';
            return;
        }
        m_path.insert(node.get());
        m_printed.append(v);
        if (const ObjectPtr o = v.toObject()) {
            const auto& fields = o->fields();
            m_out << '{';
            int i = 0;
            for (auto it = fields.cbegin(); it != fields.cend(); ++it, ++i) {
                if (i) m_out << ',';
                newline(depth + 1);
                writeString(it.key());
                m_out << (m_compact ? ":" : ": ");
                write(it.value(), depth + 1);
            }
            if (!fields.isEmpty()) newline(depth);
            m_out << '}';
        } else if (const ArrayPtr a = v.toArray()) {
            m_out << '[';
            for (int i = 0; i < a->size(); ++i) {
                if (i) m_out << ',';
                newline(depth + 1);
                write(a->at(i), depth + 1);
            }
            if (!a->isEmpty()) newline(depth);
            m_out << ']';
        } else if (const BytesPtr b = v.toBytes()) {
            const QString sep = m_compact ? QStringLiteral(",") : QStringLiteral(", ");
            const QString colon = m_compact ? QStringLiteral(":") : QStringLiteral(": ");
            // The length is that of the whole buffer, even when the base64 text covers only its
            // start. Base64 uses no character that JSON escapes, so it bypasses writeString.
            m_out << "{\"bytes\"" << colon << b->size() << sep << "\"base64\"" << colon << '"'
                  << QString::fromLatin1(b->data().left(kBytesShown).toBase64()) << '"';
            // A buffer of exactly 64 bytes is complete and gets no mark; one of 65 does.
            if (b->size() > kBytesShown) m_out << sep << "\"truncated\"" << colon << "true";
            m_out << '}';
        }
        // Taking the node off the path lets a sibling that shares it print it in full again.
        m_path.remove(node.get());
    }

    QTextStream& m_out;
    bool m_compact;
    QSet<const Node*> m_path; // nodes being printed around the current one
    QList<Value> m_printed;   // every node printed
};
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("store-dump"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    parser.addHelpOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("The folder that holds store.sqlite."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption compact(QStringLiteral("compact"), QStringLiteral("Print on one line."));
    parser.addOption(dataDir);
    parser.addOption(compact);
    // Handles --help and unknown options by itself and ends the process there, so the code below
    // sees only arguments that parsed.
    parser.process(app);

    QTextStream err(stderr);
    if (!parser.isSet(dataDir) || !parser.positionalArguments().isEmpty()) {
        err << "store-dump: give the store's folder with --data-dir DIR (see --help)\n";
        return 1;
    }
    const QString dir = parser.value(dataDir);
    const QString file = QDir(dir).filePath(QStringLiteral("store.sqlite"));
    // Checked before opening, so that a missing file (2) can be told apart from one that does not
    // open as a store (3).
    if (!QFileInfo(file).isFile()) {
        err << "store-dump: no store in " << dir << " (" << file << " does not exist)\n";
        return 2;
    }
    Store store(file, Store::Mode::ReadOnly);
    if (!store.isOpen()) {
        err << "store-dump: " << file << " is not a readable store\n";
        return 3;
    }
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    const QStringList damaged = JsonWriter(out, parser.isSet(compact)).writeStore(store);
    // Pushes the JSON out before the damage message is written, which keeps the two in order when
    // both streams go to the same terminal.
    out.flush();
    if (!damaged.isEmpty()) {
        err << "store-dump: damaged values left out: " << damaged.join(QStringLiteral(", ")) << '\n';
        // The JSON already printed is complete and well formed; this code only tells the caller
        // that some keys are absent from it.
        return 4;
    }
    return 0;
}
