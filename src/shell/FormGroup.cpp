/*
 * Lays out the shared report form, sends it through ReportForm and moves its input panel clear of
 * the soft keyboard. Focus in the question box raises the panel; submitting or tapping outside the
 * panel lowers it. m_oldY ties this together: 0 means the panel is at rest, another value is the y
 * to return to. Answers and the keyboard measurement can arrive late, so their callbacks check
 * m_alive before touching the form.
 */
#include "shell/FormGroup.h"

#include "core/Config.h"
#include "platform/Platform.h"
#include "shell/AndroidMethod.h"
#include "shell/MoveEffect.h"
#include "shell/PaintedWidget.h"
#include "shell/Style.h"
#include "shell/TapLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>

namespace {
QString fieldStyle() {
    return QStringLiteral(
               "background: %1; color: %2; border: 1px solid %3; border-radius: 6px; padding: 4px;")
        .arg(Style::css(Style::background), Style::css(Style::text), Style::css(Style::divider));
}
} // namespace

FormGroup::FormGroup(ReportForm::Kind kind, const QString& title, QWidget* parent)
    : DispatcherWidget(parent), m_form(kind) {
    const TextTable t = Config::language();
    strTitle = new QLabel(this);
    strTitle->setObjectName(QStringLiteral("strTitle"));
    strTitle->setTextFormat(Qt::PlainText);
    strTitle->setAlignment(Qt::AlignCenter);
    strTitle->setText(title);
    strTitle->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::text)));
    // The input panel: its own background takes taps and changes nothing.
    typeGroup =
        new PaintedWidget(this, PaintedWidget::roundedFill(Style::card, [](const QWidget&) { return 12.0; }),
                          PaintedWidget::Taps::Swallow);
    typeGroup->setObjectName(QStringLiteral("typeGroup"));
    nameTxt = new QLineEdit(typeGroup);
    nameTxt->setObjectName(QStringLiteral("nameTxt"));
    nameTxt->setPlaceholderText(t.text(QStringLiteral("feed"), QStringLiteral("b")));
    email = new QLineEdit(typeGroup);
    email->setObjectName(QStringLiteral("email"));
    email->setPlaceholderText(t.text(QStringLiteral("feed"), QStringLiteral("c")));
    questionStr = new QPlainTextEdit(typeGroup);
    questionStr->setObjectName(QStringLiteral("questionStr"));
    for (QWidget* f : std::initializer_list<QWidget*>{nameTxt, email, questionStr})
        f->setStyleSheet(fieldStyle());
    // FocusIn of this box is what raises the panel; the two line edits are not watched.
    questionStr->installEventFilter(this);
    submitBtn =
        new TapLabel(t.text(QStringLiteral("feed"), QStringLiteral("d")), typeGroup, [this] { submit(); });
    submitBtn->setObjectName(QStringLiteral("submitBtn"));
    submitBtn->setAlignment(Qt::AlignCenter);
    submitBtn->setStyleSheet(
        QStringLiteral("color: white; background: %1; border-radius: 8px;").arg(Style::css(Style::primary)));
    statusLabel = new QLabel(typeGroup);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setTextFormat(Qt::PlainText);
    statusLabel->setAlignment(Qt::AlignCenter);
    statusLabel->setWordWrap(true);
    closeArea = new TapLabel(QStringLiteral("×"), this);
    closeArea->setObjectName(QStringLiteral("closeArea"));
    closeArea->setAlignment(Qt::AlignCenter);
    closeArea->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::textMuted)));
    // Name and address start from the stored values, so they need not be typed again.
    nameTxt->setText(ReportForm::storedName());
    email->setText(ReportForm::storedEmail());
    m_yUp = new MoveEffect(typeGroup, 250);
}

// Late callbacks hold only a weak pointer to m_alive, which expires as the members are destroyed.
// The move effect is deleted here by hand, while its target typeGroup still exists.
FormGroup::~FormGroup() {
    *m_alive = false;
    delete m_yUp;
}

void FormGroup::setStatus(const QString& text, bool failed) {
    statusLabel->setText(text);
    statusLabel->setStyleSheet(
        QStringLiteral("color: %1;").arg(Style::css(failed ? Style::wrong : Style::right)));
}

// The outcome can come twice: as the return value at once, and through the callback when the send
// is answered. The callback may run inside the call or long after it.
void FormGroup::submit() {
    const QString text = questionStr->toPlainText();
    std::weak_ptr<bool> alive = m_alive;
    const ReportForm::Outcome now =
        m_form.submit(nameTxt->text(), email->text(), text, [this, alive](ReportForm::Outcome outcome) {
            if (alive.expired()) return;
            if (outcome == ReportForm::Outcome::Sent) {
                // The success text in the box also marks the form as sent: the check below keeps
                // the too-short message away while it stands there.
                questionStr->setPlainText(m_form.successText());
                setStatus(m_form.successText(), false);
                AndroidMethod::getInstance().showAndroidTips(ReportForm::successToast());
            } else if (outcome == ReportForm::Outcome::Failed) {
                setStatus(ReportForm::failureText(), true); // what was typed stays
                AndroidMethod::getInstance().showAndroidTips(ReportForm::failureText());
            }
        });
    // A refusal is reported as too short only when no send is running and the box does not hold
    // the success text; in those two cases the message would be misleading.
    if (now == ReportForm::Outcome::NothingSent && !m_form.isSending() && text != m_form.successText())
        setStatus(QStringLiteral("内容太短，请至少输入3个字"), true);
    else if (now == ReportForm::Outcome::Sending && m_form.isSending()) // not answered within the call
        setStatus(QStringLiteral("正在提交……"), false);
    if (QWidget* f = focusWidget()) f->clearFocus();
    lower();
}

// Despite its name, m_keyHeight holds the y of the keyboard's top edge in this form's coordinates,
// with 0 for not yet known. The first raise waits 500 ms for the keyboard to appear and measures
// it; later raises reuse the value and move at once.
void FormGroup::raise() {
    // Saved only when at rest, so a second focus while raised does not replace the resting y with
    // the raised one.
    if (m_oldY == 0) m_oldY = typeGroup->y();
    auto go = [this] {
        // lower() may have run during the wait and reset m_oldY; the panel then stays where it is.
        // Without a known keyboard the reset makes isRaised() false again and the next focus
        // measures anew.
        if (m_keyHeight <= 0 || m_oldY == 0) {
            m_oldY = 0; // no keyboard to rise above
            return;
        }
        // Puts the panel's bottom edge on the keyboard's top edge: with the keyboard at y 500 and
        // a panel 620 high, the panel goes to -120 and its upper part leaves the form.
        moveTypeGroup(m_keyHeight - typeGroup->height());
    };
    if (m_keyHeight == 0) {
        std::weak_ptr<bool> alive = m_alive;
        Platform::scheduler().singleShot(500, [this, alive, go] {
            if (alive.expired()) return;
            const int top = Platform::softKeyboard().keyboardTop();
            if (top > 0) m_keyHeight = int(mapFromGlobal(QPoint(0, top)).y());
            go();
        });
    } else {
        go();
    }
}

// Resetting m_oldY also cancels a raise still waiting for its measurement. The result tells a Back
// handler whether the tap was used up here.
bool FormGroup::lower() {
    if (m_oldY <= 0) return false;
    moveTypeGroup(m_oldY);
    m_oldY = 0;
    return true;
}

void FormGroup::moveTypeGroup(int y) {
    // The target x is the present x, so the panel moves only vertically.
    m_yUp->setXTo(typeGroup->x());
    m_yUp->setYTo(y);
    m_yUp->play();
}

bool FormGroup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == questionStr && event->type() == QEvent::FocusIn) raise();
    // The event is only observed; returning true would keep the focus change from the text box.
    return false;
}

void FormGroup::mousePressEvent(QMouseEvent* e) {
    // A tap on the form outside the panel drops the focus and lowers the panel.
    e->accept();
    if (QWidget* f = focusWidget()) f->clearFocus();
    lower();
}

void FormGroup::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Style::background);
}

void FormGroup::resizeEvent(QResizeEvent*) {
    const int W = width(), H = height();
    if (W <= 0 || H <= 0) return;
    const double unit = Style::phoneUnit(W, H);
    const int pad = qRound(0.05 * W);
    const int barH = Style::topBarHeight(W);
    strTitle->setFont(Style::font(0.05 * unit, true));
    strTitle->setGeometry(barH, qRound(0.02 * H), W - 2 * barH, barH);
    closeArea->setFont(Style::font(0.08 * unit));
    closeArea->setGeometry(W - barH - pad / 2, qRound(0.02 * H), barH, barH);
    // The margin is taken twice, around the panel and inside it: for W = 400, pad is 20, the panel
    // 360 wide and the fields 320.
    const int pw = W - 2 * pad, inner = pw - 2 * pad;
    const int fieldH = qRound(0.11 * unit);
    // From here y counts inside the panel; after the last row it is the panel's height.
    int y = pad;
    for (QLineEdit* f : {nameTxt, email}) {
        f->setFont(Style::font(0.04 * unit));
        f->setGeometry(pad, y, inner, fieldH);
        y += fieldH + pad / 2;
    }
    questionStr->setFont(Style::font(0.04 * unit));
    const int textH = qRound(0.32 * H);
    questionStr->setGeometry(pad, y, inner, textH);
    y += textH + pad;
    submitBtn->setFont(Style::font(0.045 * unit, true));
    submitBtn->setGeometry(pad, y, inner, fieldH);
    y += fieldH + pad / 2;
    statusLabel->setFont(Style::font(0.036 * unit));
    statusLabel->setGeometry(pad, y, inner, fieldH);
    y += fieldH;
    const int top = qRound(0.02 * H) + barH + pad / 2;
    // A raised panel is left alone, since placing it at its resting spot would drop it behind the
    // keyboard while m_oldY still says raised.
    if (m_oldY == 0) typeGroup->setGeometry(pad, top, pw, y);
    // The extras belong to the form, not the panel, so the panel's top is added to get form
    // coordinates.
    layoutExtras(top + y + pad, unit);
}
