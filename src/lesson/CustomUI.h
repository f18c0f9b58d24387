#pragma once
// The lesson page: a lesson of the textbook course (a phonetics page, a verbs page or the
// companion-books page; the phonetics course's culture page too) shown as one scrolling column
// built once from the lesson's page rows and its slides, with a heading, the whole-lesson
// audio bar (phonetics pages) and the practise button (verbs pages).
//
// Rows are walked in order with a cursor into the slides: a "wordSound" or "wordNoSound" row
// shows the lines of the slide at the cursor and moves it on by one, a "verbs" row draws that
// slide as a conjugation table, a "table" row draws as many slides as its row titles span;
// texts and pictures take none. A row that needs a slide the lesson does not have adds
// nothing; the rest of the page is still built.
#include "core/records/EntryType.h"
#include "core/records/LessonLine.h"
#include "lesson/PageLabel.h"
#include "lesson/PageScroll.h"
#include "lesson/PageSized.h"
#include "shell/BackInterfaces.h"
#include "textbook/LessonPanel.h"

#include <QSize>

class AudioGroup;
class CloseBtn;
class NewButton;
class PageCloseArea;
class PictureBox;
class QVBoxLayout;
class TitleGroup;
class TouchScrollArea;

/// How a text row looks: sizes are fractions of the page's height, margins of its width.
struct PageTextStyle {
    bool lessonFont = false; // the lesson font "ff", else the app font
    double size = 0.02;      // font pixel size / H
    double lineHeight = 0;   // line step / H (0: the font's own)
    QColor color;            // invalid: the default text colour
    bool italic = false;
    bool bold = false;
    double margin = 0.05; // left and right inner margins / W

    /// The style of a text row type: "txtTitle", "txt", "txtTip", "txtTitleSmall"; any other
    /// type that contains "txt" is unstyled.
    static PageTextStyle ofRowType(const QString& type);
    /// The same on the grammar page: the lesson font for the titles and the text, its own
    /// sizes, no bold or italic.
    static PageTextStyle ofGrammarRowType(const QString& type);
};

/// A text of the page (a text row, or the explanation under a sounding card): plain text.
class PageTextRow : public PageLabel, public PageSized {
public:
    PageTextRow(const QString& text, const PageTextStyle& style, QWidget* parent = nullptr);
    PageTextStyle style() const { return m_style; }
    void setPageSize(double W, double H) override;

private:
    PageTextStyle m_style;
};

/// A packaged picture 0.85 of the page's width wide, 0.075 of it from the left, as tall as its
/// proportions make it (letterboxed, smoothed).
class PagePicture : public QWidget, public PageSized {
public:
    PagePicture(const QString& source, QWidget* parent = nullptr);
    QString source() const;
    bool hasPicture() const;
    PictureBox* picture() const { return m_picture; }
    void setPageSize(double W, double H) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PictureBox* m_picture;
    double m_W = 0;
};

/// A vertical group of cards with a gap that is a fraction of the page's height.
class PageColumn : public QWidget, public PageSized {
public:
    PageColumn(double gap, QWidget* parent = nullptr);
    QVBoxLayout* column() const { return m_column; }
    /// The widgets of the group, top to bottom.
    QList<QWidget*> items() const;
    void setPageSize(double W, double H) override;

private:
    double m_gap;
    QVBoxLayout* m_column;
};

class CustomUI : public LessonPanel, public IAndroidBack {
public:
    static inline const QString& PHONETIC_UI = EntryType::PHONETIC_UI;
    static inline const QString& VERBS = EntryType::VERBS;
    static inline const QString& PDF = EntryType::PDF;
    static inline const QString CULTURE = QStringLiteral("culture");
    /// Milliseconds between two reads of the shared player's progress (one frame).
    static constexpr int kFrameMs = 16;

    explicit CustomUI(QWidget* parent = nullptr);
    ~CustomUI() override;

    /// The page of a request (the registry's factory for "phoneticUi", "verbs" and "PDF").
    static LessonPanel* create(const LessonPanelRequest& request, QWidget* parent);

    // Set by the creator before build().
    QString uiType;
    ArrayPtr uiArray; // PageRow records
    ArrayPtr msArray; // the slides: per slide, a list of LessonLine records

    /// Builds the whole page once, at its current size (the creator sizes it first).
    void build();
    bool isBuilt() const { return m_built; }

    void backClean() override;
    void androidBack() override;

    /// The whole-lesson audio line (phonetics and culture pages), null when there is none.
    LessonLine audioObJ() const { return m_audioObJ; }
    /// The slides the page's rows can use (the whole-lesson audio slide excluded).
    int slideCount() const;
    /// Where the slide cursor stood after the last row.
    int slideCursor() const { return m_cursor; }

    // Parts (null after backClean()).
    TitleGroup* heading() const { return m_heading; }
    TouchScrollArea* uiScroller() const { return m_column.scroller; }
    QWidget* uiList() const { return m_column.list; }
    /// The elements of the column, top to bottom (the heading first).
    QList<QWidget*> elements() const;
    AudioGroup* audio() const { return m_audio; }
    QWidget* practiseGroup() const { return m_practiseGroup; }
    NewButton* practiseBtn() const { return m_practiseBtn; }
    QWidget* closeArea() const;

    /// True while the page follows its audio line (polling and listening for "stopAudio").
    bool isPolling() const { return m_pollTimer != 0; }
    bool isListening() const { return m_listening; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createChildren();
    void layoutChildren();

    void onControlAudio();
    void onStopAudio();
    void onPractise();
    void startFollowing();
    void stopFollowing();
    void poll();

    bool m_built = false;
    bool m_cleaned = false;
    double m_W = 0, m_H = 0;
    ArrayPtr m_contentSlides;
    LessonLine m_audioObJ;
    int m_cursor = 0;
    bool m_showAudio = false;
    bool m_showPractise = false;
    bool m_tallScroller = false; // the scroller's height 0.98 H - 0.11 W (no audio bar)

    QWidget* m_background = nullptr;
    PageCloseArea* m_closeArea = nullptr;
    CloseBtn* m_closeBtn = nullptr;
    PageScroll m_column;
    TitleGroup* m_heading = nullptr;
    AudioGroup* m_audio = nullptr;
    QWidget* m_practiseGroup = nullptr;
    NewButton* m_practiseBtn = nullptr;

    int m_pollTimer = 0;
    bool m_listening = false;
};
