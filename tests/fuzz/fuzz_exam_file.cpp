// Exercise files: the unit-test papers ("BookXML/Exam/<book>.xml") and the grammar exercises,
// turned into "choose" items by both exercise engines' builders.
// fuzz-seeds: assets/BookXML/Exam/*.xml assets/BookXML/GrammerExam/*.xml tests/exam/data/exercise.xml
// fuzz-dict: xml.dict
#include "FuzzSupport.h"
#include "core/records/ExerciseItem.h"
#include "exam/ListBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::repeatableRandom();
    const QString document = Fuzz::text(data, size);
    for (const bool phonetics : {false, true}) {
        Exam::ListBuilder::Options options;
        options.choiceGlossAndGrammer = !phonetics;
        Exam::ListBuilder builder(options);
        auto papers = Array::create();
        const int made = builder.createExamAc(Value::xml(document), papers);
        if (made != papers->size()) Fuzz::fail("items made and listed differ");
        for (const ExerciseItem& item : recordsOf<ExerciseItem>(papers))
            if (item.type() != QLatin1String("choose"))
                Fuzz::fail("an exercise file item of type", item.type());
        // A grammar exercise comes as {grammerExam: {ac: the file}}.
        auto part = Object::create();
        part->set(QStringLiteral("ac"), Value(document));
        auto source = Object::create();
        source->set(QStringLiteral("grammerExam"), Value(part));
        auto grammar = Array::create();
        builder.generateGrammerExamAc(grammar, Value(source));
        if (grammar->size() != papers->size()) Fuzz::fail("a grammar exercise read differently");
        Fuzz::walk(Value(grammar));
    }
    return 0;
}
