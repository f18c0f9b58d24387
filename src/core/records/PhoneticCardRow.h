#pragma once
// A row of up to three phonetic picture cards of the letter chart. Slot 1, 2 and 3 use the
// key prefixes f, s and t (`fSource`, `sDescribe`, `tVideoUrl`) and the names name1, name2,
// name3 (`name1` lesson number, `name1Type` its group, `name1Alpha` opacity and download mark).
#include "core/records/Record.h"

class PhoneticCardRow : public Record {
public:
    using Record::Record;
    static PhoneticCardRow create() { return PhoneticCardRow(fresh()); }

    static constexpr int kSlots = 3;
    /// "f", "s" or "t" for slot 1, 2 or 3.
    static QString prefix(int slot) {
        static const char* p[] = {"f", "s", "t"};
        return slot >= 1 && slot <= kSlots ? QString::fromLatin1(p[slot - 1]) : QString();
    }
    static QString sourceKey(int slot) { return prefix(slot) + QStringLiteral("Source"); }
    static QString describeKey(int slot) { return prefix(slot) + QStringLiteral("Describe"); }
    static QString videoKey(int slot) { return prefix(slot) + QStringLiteral("VideoUrl"); }
    static QString nameKey(int slot) { return QStringLiteral("name%1").arg(slot); }
    static QString typeKey(int slot) { return nameKey(slot) + QStringLiteral("Type"); }
    static QString alphaKey(int slot) { return nameKey(slot) + QStringLiteral("Alpha"); }

    /// A slot is filled when its picture is not empty.
    bool isFilled(int slot) const { return !source(slot).isEmpty(); }
    QString source(int slot) const { return text(sourceKey(slot)); }
    QString describe(int slot) const { return text(describeKey(slot)); }
    QString videoUrl(int slot) const { return text(videoKey(slot)); }
    bool hasName(int slot) const { return m_obj && m_obj->has(nameKey(slot)); }
    /// The card's lesson number (absent on a video card).
    int name(int slot) const { return get(nameKey(slot)).toInt(); }
    /// The section kind the card belongs to (absent on a video card).
    double nameType(int slot) const { return number(typeKey(slot)); }
    double alpha(int slot) const { return number(alphaKey(slot)); }
    void setAlpha(int slot, double v) const { set(alphaKey(slot), v); }
};
