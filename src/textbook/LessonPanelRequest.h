#pragma once
// What the textbook controller hands a new lesson panel.
#include "core/Value.h"

#include <QSize>
#include <QString>

struct LessonPanelRequest {
    QString type;   // the entry type: "book", "word", "preWord", "phoneticUi", "verbs", "PDF", "grammerVideo"
    Value data;     // "book": a DialogueData record; "word"/"preWord": the lesson's allSubArray
    QString title;  // "word"/"preWord": the lesson's title from its file ("" when it has none)
    QString uiType; // lesson pages: the entry type
    ArrayPtr uiArray; // lesson pages: the page rows (PageRow records)
    Value msArray;    // lesson pages: the lesson's slides (lists of LessonLine), for the slide cursor
    QString videoUrl; // grammar page: the entry's redUrl
    QSize size;       // the list screen's width and height
};
