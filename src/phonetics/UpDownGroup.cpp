#include "phonetics/UpDownGroup.h"

#include "shell/MoveEffect.h"
#include "shell/Style.h"

#include <QPainter>
#include <QPainterPath>

// The flag: a rounded label in the marker's colour with a small point under it.
class UpDownGroup::Flag : public QWidget {
public:
    explicit Flag(UpDownGroup* owner) : QWidget(owner), m_owner(owner) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = width(), h = height();
        const double point = h * 0.22;
        const QRectF body(1, 1, w - 2, h - point - 1);
        QPainterPath path;
        path.addRoundedRect(body, body.height() / 2, body.height() / 2);
        QPainterPath tip;
        tip.moveTo(w / 2 - point, body.bottom() - 1);
        tip.lineTo(w / 2, h - 1);
        tip.lineTo(w / 2 + point, body.bottom() - 1);
        tip.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(m_owner->labelColr());
        p.drawPath(path.united(tip));
        p.setPen(Qt::white);
        p.setFont(Style::font(qMax(9.0, body.height() * 0.6), true));
        p.drawText(body, Qt::AlignCenter, m_owner->labelStr());
    }

private:
    UpDownGroup* m_owner;
};

namespace {
constexpr int kBobMs = 600;
} // namespace

UpDownGroup::UpDownGroup(QWidget* parent) : QWidget(parent), m_labelColr(Style::primary) {
    setObjectName(QStringLiteral("upDownTip"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_upDownBtn = new Flag(this);
    m_downEvent = std::make_unique<MoveEffect>(m_upDownBtn, kBobMs);
    m_upEvent = std::make_unique<MoveEffect>(m_upDownBtn, kBobMs);
    // Each move starts the other when it ends. With effects made instant (tests) the first
    // move only runs, so that the pair does not call itself for ever.
    m_downEvent->addEventListener(MoveEffect::EFFECT_END, [this](Event&) {
        if (!Effect::instant()) m_upEvent->play();
    });
    m_upEvent->addEventListener(MoveEffect::EFFECT_END, [this](Event&) {
        if (!Effect::instant()) m_downEvent->play();
    });
}

UpDownGroup::~UpDownGroup() {
    stopAllEvent();
}

QWidget* UpDownGroup::upDownBtn() const {
    return m_upDownBtn;
}

void UpDownGroup::setLabelStr(const QString& text) {
    m_labelStr = text;
    m_upDownBtn->update();
}

void UpDownGroup::setLabelColr(const QColor& colour) {
    m_labelColr = colour;
    m_upDownBtn->update();
}

void UpDownGroup::stopAllEvent() {
    m_downEvent->stop();
    m_upEvent->stop();
}

void UpDownGroup::resizeEvent(QResizeEvent*) {
    // The flag is a bit shorter than the marker, so that it has room to move down.
    const int travel = qMax(2, height() / 6);
    const bool first = m_upDownBtn->size().isEmpty();
    m_upDownBtn->setGeometry(0, first ? 0 : m_upDownBtn->y(), width(), height() - travel);
    m_downEvent->setYTo(travel);
    m_upEvent->setYTo(0);
    if (first && !m_downEvent->isPlaying() && !m_upEvent->isPlaying()) m_downEvent->play();
}
