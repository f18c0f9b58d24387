/*
 * Builds and lays out a page on which the learner writes an answer by hand. The constructor makes
 * the widgets and wires their callbacks, initChooseExam fills them from a line, and layoutPage
 * places them again after each resize. Taps on the frame and strokes on the drawing area both end
 * in frameTapped, which reports to the engine once. The answer panel is shown by two routes, the
 * held peek button and setTipShown.
 */
#include "phonetics/WriteExamGroup.h"

#include "exam/ChoiceRules.h"
#include "exam/Dialogue.h"
#include "phonetics/HandWriteUi.h"
#include "shell/PaintedWidget.h"
#include "shell/PictureBox.h"
#include "shell/SoundPlayerCore.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QLabel>
#include <QPainter>

namespace PhoneticExam {

namespace {
/// A rounded button face with its caption; `pressed` tells whether it is held.
QWidget* captionButton(QWidget* parent, const QString& caption, const QColor& colour,
                       std::function<bool()> pressed) {
    auto* face = new PaintedWidget(parent, [caption, colour, pressed](QPainter& p, const QWidget& w) {
        const int drop = pressed && pressed() ? 3 : 0;
        // Pressed, the top inset goes from 1 to 4 and the bottom one from 4 to 1, so the face
        // sinks 3 pixels at the same height. The shadow is shifted by 3 - drop and therefore stays
        // where it was.
        const QRectF r = QRectF(w.rect()).adjusted(1, 1 + drop, -1, -4 + drop);
        p.setPen(Qt::NoPen);
        p.setBrush(colour.darker(125));
        p.drawRoundedRect(r.translated(0, 3 - drop), 10, 10);
        p.setBrush(colour);
        p.drawRoundedRect(r, 10, 10);
        p.setPen(Qt::white);
        p.setFont(Style::font(0.4 * r.height(), true));
        p.drawText(r, Qt::AlignCenter, caption);
    });
    // The clear button is this face itself with a tracker on it, so it has to receive presses. The
    // peek button's face has this reversed by its caller.
    face->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    return face;
}
} // namespace

// Members are built in the order the header declares them, so m_frame and m_tipGroup must stay
// declared ahead of the widgets parented to them.
WriteExamGroup::WriteExamGroup(Exam::IExamEngine& engine, QWidget* parent)
    : ExamPage<IHandWritePage>(engine, Exam::PageKind::HandWriting, parent),
      m_examType(plainLabel(this, QStringLiteral("请在方框里写出答案："))),
      m_dialogue(new Exam::Dialogue(this)), m_frame(new QWidget(this)),
      m_handWriteArea(new HandWriteUi(m_frame)), m_tipGroup(new QWidget(this)),
      m_tipImg(new PictureBox(m_tipGroup)), m_tipStr(plainLabel(m_tipGroup)) {
    m_examType->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::textMuted)));
    m_dialogue->onTap = [this] {
        if (!examAc().isNull()) this->engine().player().playMp3(examAc().value());
    };
    // The frame: a white sheet with a dashed border, the drawing area inside it.
    m_frame->setAutoFillBackground(false);
    new PaintedWidget(m_frame, [](QPainter& p, const QWidget& w) {
        const QRectF r = QRectF(w.rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(Style::divider, 2, Qt::DashLine));
        p.setBrush(Qt::white);
        p.drawRoundedRect(r, 12, 12);
    });
    // The sheet was created after the drawing area and would cover it without this.
    m_handWriteArea->raise();
    m_handWriteArea->onStrokeEnded = [this](QPoint press, QPoint release) { strokeEnded(press, release); };
    // Catches taps on the border strip that the drawing area leaves free; presses on the area
    // itself come through onStrokeEnded.
    new TapTracker(m_frame, [this] { frameTapped(); });

    // The answer panel, hidden until the peek button is held or the item is confirmed.
    new PaintedWidget(m_tipGroup, [](QPainter& p, const QWidget& w) {
        p.setPen(QPen(Style::accent, 2));
        p.setBrush(QColor(0xFF, 0xF7, 0xEC));
        p.drawRoundedRect(QRectF(w.rect()).adjusted(1, 1, -1, -1), 12, 12);
    });
    m_tipImg->raise();
    m_tipStr->raise();
    m_tipStr->setAlignment(Qt::AlignCenter);
    m_tipStr->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::text)));
    // The panel lies over the drawing area, so presses must pass through it for writing to go on.
    m_tipGroup->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tipGroup->hide();

    m_clearBtn = captionButton(this, QStringLiteral("清除"), Style::textMuted, nullptr);
    new TapTracker(m_clearBtn, [this] { m_handWriteArea->clearAll(); });
    m_peekBtn = new QWidget(this);
    m_peekTap = new TapTracker(m_peekBtn);
    captionButton(m_peekBtn, QStringLiteral("按住看答案"), Style::accent, [this] {
        return m_peekTap->isDown();
    })->setAttribute(Qt::WA_TransparentForMouseEvents); // the button under it takes the press
    // The face reads isDown() only while painting, so it needs a repaint on each change to sink or
    // rise.
    m_peekTap->onChange = [this] {
        m_tipGroup->setVisible(m_peekTap->isDown());
        m_peekBtn->update();
        for (QWidget* face : m_peekBtn->findChildren<QWidget*>())
            face->update();
    };
    layoutPage();
}

// The picture and the text share one panel, so whichever is not used is emptied; otherwise the
// previous item's answer could show along with the new one.
void WriteExamGroup::initChooseExam(const LessonLine& line) {
    setExamAc(ExerciseItem(line.object()));
    settings().localPractise = QStringLiteral("wordToCn");
    const QString img = line.text(QStringLiteral("img"));
    if (!img.isEmpty()) {
        m_tipImg->setAddress(img);
        m_tipStr->clear();
    } else {
        m_tipImg->setSource(QString());
        m_tipStr->setText(line.practiseTxt());
    }
    m_dialogue->setSub(line.cSub());
    layoutPage();
}

double WriteExamGroup::getListGap() {
    // Zero means not worked out yet. layoutPage already asks for the gap during construction, so
    // it comes from the settings as they are then, and later resizes reuse it.
    if (m_listGap == 0) m_listGap = Exam::ChoiceRules::listGap(settings());
    return m_listGap;
}

void WriteExamGroup::clearDrawing() {
    m_handWriteArea->clearAll();
}

void WriteExamGroup::setTipShown(bool shown) {
    m_tipGroup->setVisible(shown);
    // The panel overlaps the frame, its sibling, and has to be in front to be seen.
    if (shown) m_tipGroup->raise();
}

void WriteExamGroup::frameTapped() {
    if (m_tapReported) return;
    // Set before the engine is called, so a tap arriving during that call is ignored. Clearing the
    // drawing does not reset it. The empty Value reports that something was done, not what was
    // written.
    m_tapReported = true;
    engine().upAnswer(Value());
}

// Only the two end points are tested, in global coordinates; a stroke that leaves the frame midway
// and comes back still counts.
void WriteExamGroup::strokeEnded(QPoint pressGlobal, QPoint releaseGlobal) {
    const QRect frame(m_frame->mapToGlobal(QPoint(0, 0)), m_frame->size());
    if (frame.contains(pressGlobal) && frame.contains(releaseGlobal)) frameTapped();
}

void WriteExamGroup::releasePage() {
    // Detached first, so that no stroke can report to the page once it is being released.
    m_handWriteArea->onStrokeEnded = nullptr;
    m_handWriteArea->clearAll();
}

void WriteExamGroup::resizeEvent(QResizeEvent*) {
    layoutPage();
}

// Sizes are shares of the page, worked from top to bottom. For a page of 400 x 800 with a list gap
// of 24, the margin is 20 and the dialogue covers y 72 to 167, so the frame starts at 167 + 12 =
// 179 and is 400 high. The buttons then stand at 179 + 400 + 32 = 611, each 160 wide, at x 20 and
// 220.
void WriteExamGroup::layoutPage() {
    const int w = width(), h = height();
    const double unit = this->unit();
    const int margin = qRound(0.05 * w);
    m_examType->setFont(Style::font(0.04 * unit));
    m_examType->setGeometry(margin, qRound(0.02 * h), w - 2 * margin, qRound(0.06 * h));
    m_dialogue->setFontSize(0.045 * unit);
    m_dialogue->setGeometry(margin, qRound(0.09 * h), w - 2 * margin, qRound(0.12 * h));
    const int frameY = m_dialogue->geometry().bottom() + qRound(getListGap() / 2);
    const int frameH = qRound(0.5 * h);
    m_frame->setGeometry(margin, frameY, w - 2 * margin, frameH);
    // Direct children only, so that nothing nested in the drawing area is stretched to the frame.
    for (QWidget* sheet : m_frame->findChildren<PaintedWidget*>(Qt::FindDirectChildrenOnly))
        sheet->setGeometry(m_frame->rect());
    const int inset = qRound(0.03 * w);
    m_handWriteArea->setGeometry(m_frame->rect().adjusted(inset, inset, -inset, -inset));
    // The answer panel stands over the top of the frame.
    const int tipH = qRound(0.16 * h);
    // The panel is a child of the page, not of the frame, so the frame's own offset is added to
    // the inset to line it up with the drawing area.
    m_tipGroup->setGeometry(margin + inset, frameY + inset, w - 2 * (margin + inset), tipH);
    for (QWidget* back : m_tipGroup->findChildren<PaintedWidget*>(Qt::FindDirectChildrenOnly))
        back->setGeometry(m_tipGroup->rect());
    m_tipImg->setGeometry(m_tipGroup->rect().adjusted(8, 8, -8, -8));
    m_tipStr->setFont(Style::lessonFont(0.07 * unit, true));
    m_tipStr->setGeometry(m_tipGroup->rect());
    const int buttonsY = frameY + frameH + qRound(0.04 * h);
    const int bw = qRound(0.4 * w), bh = qRound(0.08 * h);
    m_clearBtn->setGeometry(margin, buttonsY, bw, bh);
    m_peekBtn->setGeometry(w - margin - bw, buttonsY, bw, bh);
    for (QWidget* face : m_peekBtn->findChildren<PaintedWidget*>(Qt::FindDirectChildrenOnly))
        face->setGeometry(m_peekBtn->rect());
}

} // namespace PhoneticExam
