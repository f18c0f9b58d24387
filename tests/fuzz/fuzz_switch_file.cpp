// The remote switch file ("sendMessage" with its switch elements), as fetched from the
// network or kept in the store, read for this build's store code and for another.
// fuzz-seeds: assets/XML/sendMessage.xml
// fuzz-dict: xml.dict
#include "FuzzSupport.h"
#include "shell/CustomAdvertise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray document = Fuzz::bytes(data, size);
    for (const QString& store : {QStringLiteral("mi"), QStringLiteral("huawei"), QString()}) {
        const auto s = CustomAdvertise::readSwitches(document, store);
        if (s && s->updateUrl) s->updateUrl->size();
    }
    return 0;
}
