/*
 * Adapts the shared ordering page to the phonetics items through its options, the instruction, the
 * expected order and the prompt sound.
 */
#include "phonetics/PhoneticArrayExamGroup.h"

#include "shell/SoundPlayerCore.h"

namespace PhoneticExam {

ArrayExamGroup::ArrayExamGroup(Exam::IExamEngine& engine, QWidget* parent)
    : Exam::ArrayExamGroup(engine, Exam::ArrayGroup::Options::phonetics(), parent) {}

QString ArrayExamGroup::instructionFor(const ExerciseItem& item, const QString& type) const {
    if (type == QLatin1String("selectPhonetic")) return item.title();
    return item.title().isEmpty() ? QString()
                                  : settings().language.text(QStringLiteral("exam"), item.title());
}

ArrayPtr ArrayExamGroup::expectedOrder(const ExerciseItem& item) const {
    const Value stored = item.get(QStringLiteral("rightAc"));
    // A missing or non-list rightAc gives null, while an empty list gives an empty copy; ["a",
    // "b", ""] becomes ["a", "b"].
    const ArrayPtr order = stored.toArray();
    if (!order) return nullptr;
    ArrayPtr copy = Array::create();
    copy->replaceAll(order->items());
    if (!copy->isEmpty()) copy->removeAt(copy->size() - 1); // the empty text every order ends with
    return copy;
}

void ArrayExamGroup::playMp3() {
    const ExerciseItem item = examAc();
    if (item.isNull() || localType() == QLatin1String("wordArray")) return;
    const Value mp3 = item.mp3();
    // An empty text is skipped here, but a list of lines is passed on to the player whatever it
    // holds.
    if (mp3.isNull() || (mp3.isText() && mp3.toText().isEmpty())) return;
    engine().player().playMp3(mp3);
}

} // namespace PhoneticExam
